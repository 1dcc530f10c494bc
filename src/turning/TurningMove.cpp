#include "turning/TurningMove.h"

TurningPoint exchangedAxes(TurningPoint point) {
    return {point.x, point.z};
}

TurningMove exchangedAxes(const TurningMove& move) {
    TurningMoveKind kind = move.kind;
    if (kind == TurningMoveKind::ClockwiseArc)
        kind = TurningMoveKind::CounterClockwiseArc;
    else if (kind == TurningMoveKind::CounterClockwiseArc)
        kind = TurningMoveKind::ClockwiseArc;
    return {kind, exchangedAxes(move.end), exchangedAxes(move.centre)};
}

TurningMoves exchangedAxes(const TurningMoves& moves) {
    TurningMoves exchanged;
    exchanged.reserve(moves.size());
    for (const TurningMove& move : moves)
        exchanged.push_back(exchangedAxes(move));
    return exchanged;
}
