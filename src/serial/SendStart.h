#pragma once

#include "program/LineIndex.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Which lines a send puts on the line, in order. A send from a line after
// the program's header (its "O" number or ":" line) sends the program's
// first "%" line and the header first, then the lines from the chosen one
// on, so the control takes it as the same program; from a line at or before
// the header, the whole program goes.
class SendStart {
public:
    // The whole program.
    SendStart() = default;
    // From startLine (1-based; past the end sends no line).
    static SendStart fromLine(const LineIndex& lines, std::size_t startLine);

    // True when the whole program goes.
    bool isWhole() const { return m_header.empty() && m_from == 0; }
    // The stored index of the chosen start line (sent after the header).
    std::size_t from() const { return m_from; }
    // How many lines go out of a program of total lines.
    std::size_t lineCount(std::size_t total) const;
    // The stored index of the k-th line to go.
    std::size_t lineAt(std::size_t k) const {
        return k < m_header.size() ? m_header[k] : m_from + (k - m_header.size());
    }

private:
    std::vector<std::size_t> m_header; // sent first
    std::size_t m_from = 0;            // then these lines to the end
};

// A line a program may safely be started from at a control: one that
// changes the tool (M6, or a T word) or carries an N number. Comments do not count.
bool isRestartLine(std::string_view line);
