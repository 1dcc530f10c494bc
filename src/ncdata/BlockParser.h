#pragma once

#include "ncdata/MoveRecord.h"

#include <string_view>

enum : unsigned {
    WORD_X = 1,
    WORD_Y = 2,
    WORD_Z = 4,
    WORD_R = 8,
};

// The X, Y, Z and R words of one block; 0 where a word is absent.
struct BlockWords {
    double x = 0;
    double y = 0;
    double z = 0;
    double r = 0;
};

// The motion word at bytes 5 and 6 of the line, ignoring the case of the G.
// The line counts only up to its first NUL byte.
MoveType classifyBlock(std::string_view line);

// Searches X, Y, Z, R in that order from byte 5 on; returns the WORD_* flags.
// Call only for lines that classifyBlock accepted.
unsigned parseWords(std::string_view line, BlockWords& words);

// Reads the dialect's number at the start of text (optional white space and
// sign, digits with an optional point, an E/e/D/d exponent). Returns the number
// of bytes taken, 0 when no number stands there. Too large gives +-infinity,
// too small 0.
size_t scanNumber(std::string_view text, double& value);
