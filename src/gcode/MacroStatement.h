#pragma once

#include "gcode/LineError.h"
#include "gcode/OWordLine.h"

#include <cstdint>
#include <string_view>

enum class MacroKeyword : uint8_t { If, While, Goto, Do, End };

// One control statement of Custom Macro B: "IF [#1 GT 2] GOTO 100",
// "IF [#1 EQ #0] THEN #1 = 5", "WHILE [#2 LT 10] DO 1", "END 1", "GOTO #3",
// "DO 2". The two-letter forms WH and GO read as WHILE and GOTO.
struct MacroStatement {
    MacroKeyword keyword = MacroKeyword::Goto;
    ExpressionText condition; // If, While
    // Goto and If with GOTO: where the target's value starts; If with THEN:
    // where its setting starts.
    size_t target = 0;
    bool then = false;
    int32_t loop = 0; // Do, End, While: 1 to 3
};

enum class MacroLine : uint8_t { None, Statement, Fault };

// Reads the statement that starts at pos (blanks, a block skip and a
// sequence number first are passed over): None for a line of words,
// Fault with error when a statement is written wrong.
MacroLine readMacroStatement(std::string_view line, size_t pos, MacroStatement& statement,
                             LineError& error);

// The same at pos, past the sequence number already.
MacroLine readMacroStatementAt(std::string_view line, size_t pos, MacroStatement& statement,
                               LineError& error);

// The offset of a line's first word past blanks, a block skip ("/", "/1" ..)
// and a sequence number ("N100"), and that number (-1 for none).
size_t pastSequenceNumber(std::string_view line, size_t pos, int32_t& number);
