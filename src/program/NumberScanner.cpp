#include "program/NumberScanner.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isWhiteSpace(char c) {
    return isBlank(c) || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exact powers of ten: a mantissa below 2^53 divided by one of them is the
// correctly rounded value, the same as std::from_chars gives.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kExactMantissa = uint64_t(1) << 53;
constexpr int kExactDecimals = 22;
// An exponent stops growing here: far beyond any double, far from overflow.
constexpr long long kExponentBound = 1'000'000'000'000LL;

// Where std::from_chars reports a range error the value is too large or too
// small; the decimal exponent of the first significant digit tells which.
double outOfRange(std::string_view mantissa, long long exponent) {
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
    return exponent + position > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// The magnitude of mantissa (digits with at most one point) times ten to the
// exponent, for the numbers the exact division cannot take.
double convert(std::string_view mantissa, long long exponent) {
    std::string text(mantissa);
    if (exponent != 0)
        text += 'e' + std::to_string(exponent);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec ==
        std::errc::result_out_of_range)
        return outOfRange(mantissa, exponent);
    return value;
}

} // namespace

ScannedNumber scanDialectNumber(std::string_view text, size_t pos, const NumberSyntax& syntax) {
    const size_t n = text.size();
    while (pos < n &&
           (isBlank(text[pos]) || (syntax.allWhiteSpaceBefore && isWhiteSpace(text[pos]))))
        ++pos;
    ScannedNumber number;
    number.start = pos;
    bool negative = false;
    if (syntax.sign && pos < n && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const size_t first = pos;
    size_t last = pos; // one past the last digit or point
    uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    bool exact = true;
    bool blanks = false;
    for (; pos < n; ++pos) {
        const char c = text[pos];
        if (isDigit(c)) {
            ++digits;
            if (mantissa >= kExactMantissa / 10)
                exact = false;
            mantissa = mantissa * 10 + uint64_t(c - '0');
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else if (syntax.blanksInside && isBlank(c)) {
            blanks = true;
            continue; // blanks after the number belong to what follows
        } else {
            break;
        }
        last = pos + 1;
    }
    if (digits == 0)
        return number;

    size_t end = last;
    long long exponent = 0;
    if (syntax.exponent && end < n &&
        (text[end] == 'E' || text[end] == 'e' || text[end] == 'D' || text[end] == 'd')) {
        size_t at = end + 1;
        const bool negativeExponent = at < n && text[at] == '-';
        if (at < n && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (at < n && isDigit(text[at])) {
            for (; at < n && isDigit(text[at]); ++at) {
                if (exponent < kExponentBound)
                    exponent = exponent * 10 + (text[at] - '0');
            }
            exponent = negativeExponent ? -exponent : exponent;
            end = at;
        }
    }

    double magnitude = 0;
    if (exact && decimals <= kExactDecimals && exponent == 0) {
        magnitude = double(mantissa) / kPowersOfTen[decimals];
    } else {
        std::string joined;
        std::string_view written = text.substr(first, last - first);
        if (blanks) {
            for (char c : written)
                if (!isBlank(c))
                    joined += c;
            written = joined;
        }
        magnitude = convert(written, exponent);
    }
    number.value = negative ? -magnitude : magnitude;
    number.end = end;
    return number;
}
