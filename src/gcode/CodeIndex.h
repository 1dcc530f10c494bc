#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// A dialect's table of G or M codes, looked up by the code (ten times its
// number) in one step: every block asks it for each of its codes.
template <typename Spec> class CodeIndex {
public:
    explicit CodeIndex(std::span<const Spec> specs) {
        for (const Spec& spec : specs) {
            const auto at = static_cast<size_t>(spec.code);
            m_specs.resize(std::max(m_specs.size(), at + 1), nullptr);
            m_specs[at] = &spec;
        }
    }

    // Null when the dialect has no such code.
    const Spec* find(decltype(Spec::code) code) const {
        const auto at = static_cast<size_t>(code); // None and other negatives wrap to a large index
        return at < m_specs.size() ? m_specs[at] : nullptr;
    }

private:
    std::vector<const Spec*> m_specs;
};
