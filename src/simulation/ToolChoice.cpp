#include "simulation/ToolChoice.h"

#include "figures/MachiningFiguresText.h"

#include <algorithm>
#include <set>
#include <string>

const Cutter& ToolChoice::cutterOf(int32_t tool) const {
    const auto it = m_cutters.find(tool);
    return it == m_cutters.end() ? m_fallback : it->second;
}

double ToolChoice::largestCuttingRadius(const ToolPath& path) const {
    double largest = 0;
    int32_t last = -1;
    for (const PathMove& move : path.moves) {
        if (move.kind != MoveKind::Rapid && move.tool != last) {
            last = move.tool;
            largest = std::max(largest, cutterOf(move.tool).radius());
        }
    }
    return largest;
}

std::vector<Diagnostic> ToolChoice::notesFor(const ToolPath& path) const {
    std::vector<Diagnostic> notes;
    std::set<int32_t> told;
    int32_t last = -1;
    for (const PathMove& move : path.moves) {
        if (move.tool == last)
            continue;
        last = move.tool;
        if (!has(move.tool) && told.insert(move.tool).second)
            notes.push_back({move.line, 1, Diagnostic::Kind::Note,
                             DiagnosticMessage(
                                 DiagnosticId::ToolNotInTable,
                                 {std::to_string(move.tool), formatNumber(m_fallback.diameter)})});
    }
    return notes;
}
