#include "ncdata/BlockParser.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Lines count only up to their first NUL byte.
std::string_view untilNul(std::string_view line) {
    const void* nul = std::memchr(line.data(), '\0', line.size());
    if (nul == nullptr)
        return line;
    return line.substr(0, static_cast<const char*>(nul) - line.data());
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Where std::from_chars reports a range error the value is too large or too
// small; the decimal exponent of the first significant digit tells which.
double outOfRange(std::string_view mantissa, long long exponent, bool negative) {
    long long position = 0; // decimal exponent of the first significant digit, +1
    bool seenPoint = false;
    bool seenDigit = false;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (!seenDigit && c == '0') {
            if (seenPoint)
                --position;
        } else {
            if (!seenDigit && seenPoint)
                break;
            seenDigit = true;
            if (!seenPoint)
                ++position;
        }
    }
    const bool tooLarge = exponent + position > 0;
    const double magnitude = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

// The motion word of a line already cut at its first NUL byte.
MoveType classifySignificant(std::string_view line) {
    // The motion word needs both bytes 5 and 6.
    if (line.size() <= 6)
        return MOVE_NONE;
    if (lowerAscii(line[5]) != 'g')
        return MOVE_NONE;
    switch (line[6]) {
    case '0':
        return MOVE_RAPID;
    case '1':
        return MOVE_LINEAR;
    case '2':
        return MOVE_ARC_CW;
    case '3':
        return MOVE_ARC_CCW;
    default:
        return MOVE_NONE;
    }
}

// The dialect's full number syntax, for the forms std::from_chars does not
// take itself (a D exponent, a leading '+') and for values out of range.
size_t scanNumberFully(std::string_view text, double& value) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && isSpace(text[i]))
        ++i;
    const size_t signAt = i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t mantissaAt = i;
    size_t digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    const size_t mantissaEnd = i;

    // The exponent counts only when digits follow its letter (and sign).
    long long exponent = 0;
    bool hasExponent = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            hasExponent = true;
            while (j < n && isDigit(text[j])) {
                if (exponent < 1'000'000'000'000LL)
                    exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (expNegative)
                exponent = -exponent;
            i = j;
        }
    }
    const size_t end = i;

    // std::from_chars takes neither a leading '+' nor a D exponent: convert
    // the mantissa in place and hand the exponent over as a plain E form.
    std::string_view mantissa = text.substr(mantissaAt, mantissaEnd - mantissaAt);
    std::string_view whole = text.substr(signAt, end - signAt);
    const bool plainForm =
        text[signAt] != '+' && (!hasExponent || lowerAscii(text[mantissaEnd]) == 'e');
    double result = 0;
    std::from_chars_result r;
    std::string rewritten;
    if (plainForm) {
        r = std::from_chars(whole.data(), whole.data() + whole.size(), result);
    } else {
        rewritten.reserve(whole.size() + 24);
        if (negative)
            rewritten += '-';
        rewritten += mantissa;
        if (hasExponent) {
            rewritten += 'e';
            rewritten += std::to_string(exponent);
        }
        r = std::from_chars(rewritten.data(), rewritten.data() + rewritten.size(), result);
    }
    if (r.ec == std::errc::result_out_of_range)
        result = outOfRange(mantissa, exponent, negative);
    value = result;
    return end;
}

} // namespace

size_t scanNumber(std::string_view text, double& value) {
    // Most numbers are plain decimals: let std::from_chars find their end.
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && isSpace(*p))
        ++p;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const bool startsDecimal =
        p < end && (isDigit(*p) || (*p == '.' && p + 1 < end && isDigit(p[1])));
    if (startsDecimal) {
        double magnitude = 0;
        const auto r = std::from_chars(p, end, magnitude);
        const bool dExponent = r.ptr < end && (*r.ptr == 'D' || *r.ptr == 'd');
        if (r.ec == std::errc() && !dExponent) {
            value = negative ? -magnitude : magnitude;
            return static_cast<size_t>(r.ptr - text.data());
        }
    }
    return scanNumberFully(text, value);
}

namespace {

// The words of a line already cut at its first NUL byte.
unsigned parseSignificant(std::string_view line, BlockWords& words) {
    words = BlockWords{};
    unsigned flags = 0;
    size_t scan = 5;
    struct Word {
        char letter;
        unsigned flag;
        double BlockWords::*value;
    };
    static constexpr Word kWords[] = {{'X', WORD_X, &BlockWords::x},
                                      {'Y', WORD_Y, &BlockWords::y},
                                      {'Z', WORD_Z, &BlockWords::z},
                                      {'R', WORD_R, &BlockWords::r}};
    const size_t n = line.size();
    for (const Word& word : kWords) {
        // Lines are short: a plain loop beats a library search call here.
        size_t at = scan;
        while (at < n && line[at] != word.letter)
            ++at;
        if (at >= n)
            continue;
        flags |= word.flag;
        double value = 0;
        const size_t taken = scanNumber(line.substr(at + 1), value);
        words.*word.value = taken ? value : 0.0;
        scan = at + 1 + taken;
    }
    return flags;
}

} // namespace

MoveType classifyBlock(std::string_view line) {
    return classifySignificant(untilNul(line));
}

unsigned parseWords(std::string_view line, BlockWords& words) {
    return parseSignificant(untilNul(line), words);
}
