#include "figures/MoveTiming.h"

#include "figures/SurfaceSpeedTime.h"
#include "program/PathArc.h"

#include <cmath>

namespace {

bool usable(double value) {
    return std::isfinite(value) && value > 0;
}

// The mean rate over the move; a move of no length runs at its start's rate.
std::optional<double> surfaceSpeedRate(const PathMove& move, double length) {
    PathMove measured = move;
    double along = length;
    if (!(length > 0)) {
        measured.end = measured.start;
        measured.kind = MoveKind::Feed;
        along = 1;
    }
    const double minutes = surfaceSpeedMinutes(measured, along);
    if (!usable(minutes))
        return std::nullopt;
    return along / minutes;
}

} // namespace

double straightLength(const PathMove& move) {
    const double dx = move.end.x - move.start.x;
    const double dy = move.end.y - move.start.y;
    const double dz = move.end.z - move.start.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double moveLength(const PathMove& move) {
    return move.kind == MoveKind::Arc ? PathArc(move).length() : straightLength(move);
}

std::optional<double> feedRate(const PathMove& move, double length) {
    if (move.kind == MoveKind::Rapid || !usable(move.feed))
        return std::nullopt;
    switch (move.feedMode) {
    case FeedMode::PerMinute:
        return move.feed;
    case FeedMode::InverseTime:
        return length * move.feed;
    case FeedMode::PerRevolution:
        if (usable(move.surfaceSpeed))
            return surfaceSpeedRate(move, length);
        if (!usable(move.spindle))
            return std::nullopt;
        return move.feed * move.spindle;
    }
    return std::nullopt;
}

std::optional<double> moveSeconds(const PathMove& move, double length, bool hasFeeds,
                                  const MachiningOptions& options) {
    if (move.kind == MoveKind::Rapid)
        return length / options.rapidRate * 60;
    if (!hasFeeds)
        return std::nullopt;
    // An inverse-time move takes 1/F minutes whatever its length, even none.
    if (move.feedMode == FeedMode::InverseTime && usable(move.feed))
        return 60 / move.feed;
    const std::optional<double> rate = feedRate(move, length);
    if (!rate)
        return std::nullopt;
    return length / *rate * 60;
}

double eventSeconds(const PathEvent& event, const MachiningOptions& options) {
    return event.kind == PathEvent::Kind::Dwell ? event.seconds : options.toolChangeSeconds;
}
