#pragma once

#include "gcode/MacroStatement.h"
#include "program/LineIndex.h"

#include <cstdint>
#include <utility>
#include <vector>

// One Custom Macro B statement of a program with the line it is paired with.
struct MacroEntry {
    MacroStatement statement;
    LineError error; // column 0 when the statement can be run
    int32_t line = 0;
    // WHILE and DO: the line of their END, -1 when the program lacks it;
    // END: the line of its WHILE or DO.
    int32_t pair = -1;
};

// The Custom Macro B statements of one program file, found once before it
// runs, with each DO paired with its END, and the lines by sequence number
// within each program of the file (a program starts at its O or ":" line).
class MacroIndex {
public:
    explicit MacroIndex(const LineIndex& lines);

    // The statement of the line, or null for a line of words.
    const MacroEntry* at(int32_t line) const;
    // The line with sequence number N number in the program that holds line
    // from: the first one from there on, else the first from the program's
    // start; -1 when it has none.
    // The table of sequence numbers is made at the first jump.
    int32_t sequence(int32_t number, int32_t from);

private:
    const LineIndex& m_lines;
    std::vector<MacroEntry> m_entries; // by line
    std::vector<int32_t> m_programStarts; // in order
    // (number, line), in that order; made when first asked.
    std::vector<std::pair<int32_t, int32_t>> m_sequences;
    bool m_sequencesRead = false;
};
