#pragma once

#include <vector>

// A point of a turning program in its ZX plane, in mm: X is the tool's true
// distance from the spindle axis (a radius), never the programmed diameter.
struct TurningPoint {
    double z = 0;
    double x = 0;

    friend bool operator==(const TurningPoint&, const TurningPoint&) = default;
};

enum class TurningMoveKind { Rapid, Feed, Thread, ClockwiseArc, CounterClockwiseArc };

// One move a lathe cycle makes, from the previous move's end. Arcs turn as
// seen with Z to the right and X up; their centre is meaningful for arcs only.
struct TurningMove {
    TurningMoveKind kind = TurningMoveKind::Rapid;
    TurningPoint end;
    TurningPoint centre;

    friend bool operator==(const TurningMove&, const TurningMove&) = default;
};

using TurningMoves = std::vector<TurningMove>;

// The most passes, or pecks, one cycle makes. A cycle that asks for more (a
// depth of cut of a millionth of its stock, a NaN or an infinite word) makes
// no moves at all, for its reader to report, rather than fill the memory.
constexpr double kMostCyclePasses = 1'000'000;

// The same point or moves with Z and X exchanged: facing cycles are the
// turning ones on exchanged axes. Exchanging mirrors the plane, so arcs turn
// the other way.
TurningPoint exchangedAxes(TurningPoint point);
TurningMove exchangedAxes(const TurningMove& move);
TurningMoves exchangedAxes(const TurningMoves& moves);
