#include "program/LineIndex.h"

#include "program/FileBytes.h"

void LineIndex::reset(std::string_view text, size_t expected) {
    m_text = text.data();
    m_bWide = text.size() > UINT32_MAX;
    m_startLow.clear();
    m_startHigh.clear();
    m_lengths.clear();
    m_longLines.clear();
    m_startLow.reserve(expected);
    m_lengths.reserve(expected);
    if (m_bWide)
        m_startHigh.reserve(expected);
    adviseHugePages(m_startLow.data(), m_startLow.capacity() * sizeof(uint32_t));
}

void LineIndex::push_back(std::string_view line) {
    const size_t start = static_cast<size_t>(line.data() - m_text);
    m_startLow.push_back(static_cast<uint32_t>(start));
    if (m_bWide)
        m_startHigh.push_back(static_cast<uint32_t>(start >> 32));
    if (line.size() >= kLongLine)
        m_longLines.emplace_back(m_lengths.size(), line.size());
    m_lengths.push_back(static_cast<uint8_t>(std::min<size_t>(line.size(), kLongLine)));
}

size_t LineIndex::longLength(size_t i) const {
    const auto found = std::lower_bound(
        m_longLines.begin(), m_longLines.end(), i,
        [](const std::pair<size_t, size_t>& line, size_t number) { return line.first < number; });
    return found->second;
}

size_t LineIndex::memoryBytes() const {
    return (m_startLow.capacity() + m_startHigh.capacity()) * sizeof(uint32_t) +
           m_lengths.capacity() + m_longLines.capacity() * sizeof(m_longLines[0]);
}
