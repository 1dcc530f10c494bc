#pragma once

#include "program/LineIndex.h"

#include <cstring>
#include <string_view>
#include <vector>

// A program's bytes split into its stored lines, as views into the text
// without their line ends. A line ends at LF, CR LF or a lone CR. A line
// holding only the byte 0x1A (the end-of-file mark of old transfers) is not
// stored; NUL bytes stay in the line. Every reader of programs uses this one
// rule.

namespace ProgramLines {

// The line starting at pos, without its line end; pos moves past the line end.
inline std::string_view next(const char*& pos, const char* finish) {
    const char* lf = static_cast<const char*>(std::memchr(pos, '\n', finish - pos));
    const char* stop = lf ? lf : finish;
    const char* cr = static_cast<const char*>(std::memchr(pos, '\r', stop - pos));
    const std::string_view line(pos, (cr ? cr : stop) - pos);
    if (cr && cr + 1 != stop)
        pos = cr + 1; // a lone CR ends the line
    else
        pos = lf ? lf + 1 : finish;
    return line;
}

inline bool isEndOfFileMark(std::string_view line) {
    return line.size() == 1 && line[0] == '\x1a';
}

} // namespace ProgramLines

// The number of lines of text, stored or not: enough to reserve for.
size_t countProgramLines(std::string_view text);

// Calls visit(line) for each stored line in order, in one pass over text,
// until visit returns false; false then.
template <typename Visit> bool forEachProgramLineWhile(std::string_view text, Visit&& visit) {
    const char* const finish = text.data() + text.size();
    for (const char* pos = text.data(); pos < finish;) {
        const std::string_view line = ProgramLines::next(pos, finish);
        if (!ProgramLines::isEndOfFileMark(line) && !visit(line))
            return false;
    }
    return true;
}

// Calls visit(line) for each stored line in order, in one pass over text.
template <typename Visit> void forEachProgramLine(std::string_view text, Visit&& visit) {
    forEachProgramLineWhile(text, [&visit](std::string_view line) {
        visit(line);
        return true;
    });
}

// The stored lines of text, in place of those lines held.
void splitProgramLines(std::string_view text, LineIndex& lines);
