#include "figures/MachiningFigures.h"

#include "figures/MachiningFiguresBuilder.h"

#include <cstdint>

MachiningFigures MachiningFigures::compute(const ToolPath& path, int64_t lines,
                                           const MachiningOptions& options) {
    MachiningFiguresBuilder builder(options, path.hasFeeds, true);
    builder.reserve(path.moves.size());
    size_t nextEvent = 0;
    const auto addEventsUpTo = [&](size_t moves) {
        for (; nextEvent < path.events.size() &&
               static_cast<size_t>(path.events[nextEvent].afterMove) <= moves;
             ++nextEvent)
            builder.addEvent(path.events[nextEvent]);
    };
    for (size_t i = 0; i < path.moves.size(); ++i) {
        addEventsUpTo(i);
        builder.addMove(path.moves[i]);
    }
    addEventsUpTo(SIZE_MAX);
    return builder.finish(lines, path.diagnostics);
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
