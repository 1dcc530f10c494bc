#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// A dialect's table of G or M codes, looked up by the code (ten times its
// number) in one step: every block asks it for each of its codes.
template <typename Entry> class CodeIndex {
public:
    explicit CodeIndex(std::span<const Entry> entries) {
        for (const Entry& entry : entries) {
            const auto at = static_cast<size_t>(entry.code);
            m_entries.resize(std::max(m_entries.size(), at + 1), nullptr);
            m_entries[at] = &entry;
        }
    }

    // Null when the dialect has no such code.
    const Entry* find(decltype(Entry::code) code) const {
        const auto at = static_cast<size_t>(code); // None and other negatives wrap to a large index
        return at < m_entries.size() ? m_entries[at] : nullptr;
    }

private:
    std::vector<const Entry*> m_entries;
};
