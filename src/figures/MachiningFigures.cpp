#include "figures/MachiningFigures.h"

#include "program/PathArc.h"

#include <algorithm>
#include <cstdint>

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

MachiningFigures MachiningFigures::compute(const ToolPath& path, int64_t lines,
                                           const MachiningOptions& options) {
    MachiningFigures f;
    f.lines = lines;
    f.hasFeeds = path.hasFeeds;
    f.errorLines = distinctLines(path.diagnostics, Diagnostic::Kind::Error);
    f.noteLines = distinctLines(path.diagnostics, Diagnostic::Kind::Note);
    if (!path.moves.empty())
        f.extents.emplace();
    f.timeline.reserve(path.moves.size());

    size_t nextEvent = 0;
    const auto addEventsUpTo = [&](size_t moves) {
        for (; nextEvent < path.events.size() &&
               static_cast<size_t>(path.events[nextEvent].afterMove) <= moves;
             ++nextEvent)
            f.addEvent(path.events[nextEvent], options);
    };
    for (size_t i = 0; i < path.moves.size(); ++i) {
        addEventsUpTo(i);
        f.addMove(path.moves[i], options);
    }
    addEventsUpTo(SIZE_MAX);
    return f;
}

void MachiningFigures::addMove(const PathMove& move, const MachiningOptions& options) {
    extents->include(move.end);
    double length;
    std::optional<ArcExtremes> extremes;
    if (move.kind == MoveKind::Arc) {
        const PathArc arc(move); // once for its length and its extremes
        length = arc.length();
        extremes = arc.extremes();
        extents->include(*extremes);
    } else {
        length = straightLength(move);
    }
    if (move.kind != MoveKind::Rapid)
        addCut(move, extremes);
    const std::optional<double> seconds = moveSeconds(move, length, hasFeeds, options);
    timeline.addMove(seconds);
    if (move.kind == MoveKind::Rapid) {
        ++rapidMoves;
        rapidLength += length;
        rapidSeconds += *seconds;
        return;
    }
    ++(move.kind == MoveKind::Arc ? arcMoves : feedMoves);
    feedLength += length;
    if (move.spindle > 0)
        widen(spindleRange, move.spindle);
    if (!seconds) {
        ++feedUnknownMoves;
        feedUnknownLength += length;
        return;
    }
    feedSeconds += *seconds;
    // A zero-length inverse-time move has a duration but no rate.
    const std::optional<double> rate = feedRate(move, length);
    if (rate && (move.feedMode != FeedMode::InverseTime || length > 0))
        widen(feedRange, *rate);
}

void MachiningFigures::addCut(const PathMove& move, const std::optional<ArcExtremes>& extremes) {
    if (!cuttingExtents)
        cuttingExtents = PathExtents{move.start, move.start};
    cuttingExtents->include(move.start);
    cuttingExtents->include(move.end);
    if (extremes)
        cuttingExtents->include(*extremes);
}

void MachiningFigures::addEvent(const PathEvent& event, const MachiningOptions& options) {
    const double seconds = eventSeconds(event, options);
    timeline.addEvent(seconds);
    if (event.kind == PathEvent::Kind::Dwell) {
        dwellSeconds += seconds;
    } else {
        toolChangeSeconds += seconds;
        tools.push_back({event.tool, event.line});
    }
}

TimeKnowledge MachiningFigures::feedTimeKnowledge() const {
    if (!hasFeeds)
        return TimeKnowledge::Unknown;
    if (feedUnknownMoves == 0)
        return TimeKnowledge::Known;
    return feedUnknownMoves == feedMoves + arcMoves ? TimeKnowledge::Unknown
                                                    : TimeKnowledge::Partial;
}

double MachiningFigures::totalSeconds() const {
    return rapidSeconds + feedSeconds + dwellSeconds + toolChangeSeconds;
}
