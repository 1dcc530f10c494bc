#pragma once

#include <cstdint>
#include <span>
#include <vector>

class CTarvikDoc;

// Which of a document's moves each program line made, in the order they
// were made: one record at most for NC data, any number for standard
// G-code (a canned cycle, a subprogram called again). Built once from a
// document whose moves never change; read-only afterwards.
class LineMoves {
public:
    explicit LineMoves(const CTarvikDoc& doc);

    // The moves of line, empty for a line that made none or names no line.
    std::span<const int32_t> movesOf(int line) const;

private:
    std::vector<int32_t>
        m_lineStart; // line l's moves: m_moves[m_lineStart[l] .. m_lineStart[l + 1])
    std::vector<int32_t> m_moves;
};
