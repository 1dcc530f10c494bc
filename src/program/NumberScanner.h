#pragma once

#include <cstddef>
#include <string_view>

// How a dialect writes a number: white space first, an optional sign, then
// digits with at most one point and at least one digit, and what else the
// dialect allows.
struct NumberSyntax {
    bool sign = true;          // a + or - may come first
    bool blanksInside = false; // spaces and tabs may stand after the sign and among the digits
    // An E, e, D or d exponent with an optional sign may follow the digits;
    // it counts only when digits follow it.
    bool exponent = false;
    // Before the number: every white space byte (vertical tab, form feed,
    // CR, LF too), not only spaces and tabs.
    bool allWhiteSpaceBefore = false;
};

// A number read from program text.
struct ScannedNumber {
    size_t start = 0; // offset of its first byte, past the white space before it
    size_t end = 0;   // one past its last digit, point or exponent digit; 0: no number there
    // The nearest double; 0 (with the sign) when too small to hold, and
    // +-infinity when too large: what that means is the reader's to say.
    double value = 0;
};

// The number at offset pos of text, read as syntax says. Every reader of
// numbers in program text reads them here.
ScannedNumber scanDialectNumber(std::string_view text, size_t pos, const NumberSyntax& syntax);
