#include "program/ProgramText.h"

#include "program/FileBytes.h"
#include "program/ProgramLines.h"

#include <cstring>

bool ProgramText::readFile(const std::string& path, std::string* reason) {
    if (!readWholeFile(path, m_text, m_size, reason))
        return false;
    splitProgramLines(std::string_view(m_text.get(), m_size), m_lines);
    return true;
}

void ProgramText::assign(std::string_view bytes) {
    m_text.reset(new char[bytes.size()]);
    std::memcpy(m_text.get(), bytes.data(), bytes.size());
    m_size = bytes.size();
    splitProgramLines(std::string_view(m_text.get(), m_size), m_lines);
}
