#include "turning/SingleCycles.h"

#include "turning/TurningPathBuilder.h"

namespace {

TurningMoves alongZ(TurningPoint start, const SingleCycle& cycle, TurningMoveKind cut,
                    TurningMoveKind back) {
    TurningPathBuilder path(start);
    path.rapid({start.z, cycle.end.x + cycle.taper});
    path.add(cut, cycle.end, {});
    path.add(back, {cycle.end.z, start.x}, {});
    path.rapid(start);
    return path.take();
}

} // namespace

TurningMoves turningCycle(TurningPoint start, const SingleCycle& cycle) {
    return alongZ(start, cycle, TurningMoveKind::Feed, TurningMoveKind::Feed);
}

TurningMoves threadingCycle(TurningPoint start, const SingleCycle& cycle) {
    return alongZ(start, cycle, TurningMoveKind::Thread, TurningMoveKind::Rapid);
}

TurningMoves facingCycle(TurningPoint start, const SingleCycle& cycle) {
    SingleCycle exchanged = cycle;
    exchanged.end = exchangedAxes(cycle.end);
    return exchangedAxes(turningCycle(exchangedAxes(start), exchanged));
}
