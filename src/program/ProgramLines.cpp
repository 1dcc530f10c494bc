#include "program/ProgramLines.h"

size_t countProgramLines(std::string_view text) {
    const char* const finish = text.data() + text.size();
    size_t count = 0;
    for (const char* pos = text.data(); pos < finish; ++count)
        ProgramLines::next(pos, finish);
    return count;
}

void splitProgramLines(std::string_view text, LineIndex& lines) {
    lines.reset(text, countProgramLines(text));
    forEachProgramLine(text, [&lines](std::string_view line) { lines.push_back(line); });
}
