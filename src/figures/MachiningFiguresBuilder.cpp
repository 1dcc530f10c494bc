#include "figures/MachiningFiguresBuilder.h"

#include "program/PathArc.h"

#include <algorithm>
#include <utility>

namespace {

void widen(std::optional<ValueRange>& range, double value) {
    if (!range)
        range = ValueRange{value, value};
    range->min = std::min(range->min, value);
    range->max = std::max(range->max, value);
}

int64_t distinctLines(const std::vector<Diagnostic>& diagnostics, Diagnostic::Kind kind) {
    std::vector<int32_t> lines;
    for (const Diagnostic& d : diagnostics) {
        if (d.kind == kind)
            lines.push_back(d.line);
    }
    std::sort(lines.begin(), lines.end());
    return std::unique(lines.begin(), lines.end()) - lines.begin();
}

} // namespace

MachiningFiguresBuilder::MachiningFiguresBuilder(const MachiningOptions& options, bool hasFeeds,
                                                 bool withTimeline)
    : m_options(options), m_withTimeline(withTimeline) {
    m_figures.hasFeeds = hasFeeds;
}

void MachiningFiguresBuilder::reserve(size_t moves) {
    if (m_withTimeline)
        m_figures.timeline.reserve(moves);
}

void MachiningFiguresBuilder::addMove(const PathMove& move) {
    MachiningFigures& f = m_figures;
    if (!f.extents)
        f.extents.emplace();
    f.extents->include(move.end);
    double length;
    std::optional<ArcExtremes> extremes;
    if (move.kind == MoveKind::Arc) {
        const PathArc arc(move); // once for its length and its extremes
        length = arc.length();
        extremes = arc.extremes();
        f.extents->include(*extremes);
    } else {
        length = straightLength(move);
    }
    if (move.kind != MoveKind::Rapid)
        addCut(move, extremes);
    const std::optional<double> seconds = moveSeconds(move, length, f.hasFeeds, m_options);
    if (m_withTimeline)
        f.timeline.addMove(seconds);
    if (move.kind == MoveKind::Rapid) {
        ++f.rapidMoves;
        f.rapidLength += length;
        f.rapidSeconds += *seconds;
        return;
    }
    ++(move.kind == MoveKind::Arc ? f.arcMoves : f.feedMoves);
    f.feedLength += length;
    if (move.spindle > 0)
        widen(f.spindleRange, move.spindle);
    if (!seconds) {
        ++f.feedUnknownMoves;
        f.feedUnknownLength += length;
        return;
    }
    f.feedSeconds += *seconds;
    // A zero-length inverse-time move has a duration but no rate.
    const std::optional<double> rate = feedRate(move, length);
    if (rate && (move.feedMode != FeedMode::InverseTime || length > 0))
        widen(f.feedRange, *rate);
}

void MachiningFiguresBuilder::addCut(const PathMove& move,
                                     const std::optional<ArcExtremes>& extremes) {
    std::optional<PathExtents>& cut = m_figures.cuttingExtents;
    if (!cut)
        cut = PathExtents{move.start, move.start};
    cut->include(move.start);
    cut->include(move.end);
    if (extremes)
        cut->include(*extremes);
}

void MachiningFiguresBuilder::addEvent(const PathEvent& event) {
    MachiningFigures& f = m_figures;
    const double seconds = eventSeconds(event, m_options);
    if (m_withTimeline)
        f.timeline.addEvent(seconds);
    if (event.kind == PathEvent::Kind::Dwell) {
        f.dwellSeconds += seconds;
    } else {
        f.toolChangeSeconds += seconds;
        f.tools.push_back({event.tool, event.line});
    }
}

MachiningFigures MachiningFiguresBuilder::finish(int64_t lines,
                                                 const std::vector<Diagnostic>& diagnostics) {
    m_figures.lines = lines;
    m_figures.errorLines = distinctLines(diagnostics, Diagnostic::Kind::Error);
    m_figures.noteLines = distinctLines(diagnostics, Diagnostic::Kind::Note);
    return std::move(m_figures);
}
