#pragma once

#include "program/ToolPath.h"
#include "simulation/Cutter.h"

#include <cstdint>
#include <map>
#include <vector>

// The cutter each tool number stands for: those given, and for any other a
// flat end mill of the default's diameter.
class ToolChoice {
public:
    explicit ToolChoice(Cutter fallback = {}) : m_fallback(fallback.sane()) {}

    void add(int32_t tool, const Cutter& cutter) { m_cutters[tool] = cutter.sane(); }
    const Cutter& cutterOf(int32_t tool) const;
    bool has(int32_t tool) const { return m_cutters.count(tool) != 0; }
    // The largest radius of the tools the path cuts with.
    double largestCuttingRadius(const ToolPath& path) const;
    // One note for each tool the path uses that is not given, at the line of
    // its first move.
    std::vector<Diagnostic> notesFor(const ToolPath& path) const;

private:
    std::map<int32_t, Cutter> m_cutters;
    Cutter m_fallback;
};
