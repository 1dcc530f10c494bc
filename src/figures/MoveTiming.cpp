#include "figures/MoveTiming.h"

#include "program/PathArc.h"

#include <cmath>

namespace {

bool usable(double value) {
    return std::isfinite(value) && value > 0;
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
