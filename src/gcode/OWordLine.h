#pragma once

#include "gcode/LineError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class OWordKeyword : uint8_t {
    None, // a bare program number ("O1234", Fanuc style): its meaning depends on where it stands
    Sub,
    EndSub,
    Call,
    Do,
    While,
    EndWhile,
    If,
    ElseIf,
    Else,
    EndIf,
    Repeat,
    EndRepeat,
    Break,
    Continue,
    Return,
};

// A bracketed expression of the line, "[" to "]" inclusive, kept as text so
// that it is read afresh each time the statement runs (a loop's condition).
struct ExpressionText {
    size_t offset = 0; // of the "[" in the line
    size_t length = 0;
};

// One control-flow line: "o100 while [#1 LT 10]", "o<probe> call [1] [2]".
struct OWordLine {
    enum class LabelKind : uint8_t { Number, Name, Expression };
    LabelKind labelKind = LabelKind::Number;
    int32_t number = 0;             // Number: o100, O0100
    std::string name;               // Name: o<name>, lowered, blanks removed
    ExpressionText labelExpression; // Expression: o[#101 + 2]
    OWordKeyword keyword = OWordKeyword::None;
    // The call's arguments (up to 30); the condition of if, elseif, while and
    // repeat; the value of return and endsub when one is given.
    std::vector<ExpressionText> arguments;
};

// The bracketed text at pos (on its "["), up to the "]" that balances it;
// pos moves past it. Names in angle brackets may hold brackets of their own
// and are passed over.
bool bracketSpan(std::string_view line, size_t& pos, ExpressionText& span, LineError& error);

// Reads the o-word statement that starts at pos (blanks first are skipped),
// with only blanks and comments after it. The expressions' brackets are
// checked to balance; their values are read when the statement runs.
bool readOWordLine(std::string_view line, size_t pos, OWordLine& statement, LineError& error);
