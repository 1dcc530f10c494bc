#include "ncdata/BlockParser.h"

#include "program/NumberScanner.h"

#include <cstring>

namespace {

// Lines count only up to their first NUL byte.
std::string_view untilNul(std::string_view line) {
    const void* nul = std::memchr(line.data(), '\0', line.size());
    if (nul == nullptr)
        return line;
    return line.substr(0, static_cast<const char*>(nul) - line.data());
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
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

} // namespace

size_t scanNumber(std::string_view text, double& value) {
    // Signed, with an exponent, white space only before it; too large a
    // value stays infinite.
    constexpr NumberSyntax kNcDataNumbers{
        .sign = true, .blanksInside = false, .exponent = true, .allWhiteSpaceBefore = true};
    const ScannedNumber number = scanDialectNumber(text, 0, kNcDataNumbers);
    if (number.end != 0)
        value = number.value;
    return number.end;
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
