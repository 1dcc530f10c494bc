#include "document/LineMoves.h"

#include "document/CTarvikDoc.h"

LineMoves::LineMoves(const CTarvikDoc& doc) {
    const size_t lines = doc.m_lines.size();
    const int moves = doc.moveCount();
    m_lineStart.assign(lines + 1, 0);
    // Counted per line, then placed: a counting sort that keeps move order.
    const auto lineOf = [&doc](int move) -> int64_t {
        if (doc.m_dialect == Dialect::NcData && doc.m_moves[size_t(move)].type == MOVE_NONE)
            return -1;
        return doc.lineOfMove(move);
    };
    for (int i = 0; i < moves; ++i) {
        const int64_t line = lineOf(i);
        if (line >= 0 && size_t(line) < lines)
            ++m_lineStart[size_t(line) + 1];
    }
    for (size_t l = 0; l < lines; ++l)
        m_lineStart[l + 1] += m_lineStart[l];
    m_moves.resize(size_t(m_lineStart[lines]));
    std::vector<int32_t> next(m_lineStart.begin(), m_lineStart.end() - 1);
    for (int i = 0; i < moves; ++i) {
        const int64_t line = lineOf(i);
        if (line >= 0 && size_t(line) < lines)
            m_moves[size_t(next[size_t(line)]++)] = i;
    }
}

std::span<const int32_t> LineMoves::movesOf(int line) const {
    if (line < 0 || size_t(line) + 1 >= m_lineStart.size())
        return {};
    return std::span<const int32_t>(m_moves).subspan(
        size_t(m_lineStart[size_t(line)]),
        size_t(m_lineStart[size_t(line) + 1] - m_lineStart[size_t(line)]));
}
