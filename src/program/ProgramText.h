#pragma once

#include "program/LineIndex.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A program's bytes, kept once, and its stored lines as views into them
// (split as every reader splits them). For readers that keep no records.
class ProgramText {
public:
    // False, with the system's reason, when the file cannot be read.
    bool readFile(const std::string& path, std::string* reason = nullptr);
    void assign(std::string_view bytes);

    const LineIndex& lines() const { return m_lines; }
    size_t size() const { return m_size; }

private:
    std::unique_ptr<char[]> m_text;
    size_t m_size = 0;
    LineIndex m_lines; // views into m_text
};
