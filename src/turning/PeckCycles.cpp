#include "turning/PeckCycles.h"

#include "turning/TurningPathBuilder.h"

#include <cmath>
#include <vector>

namespace {

double towards(double from, double to) {
    return to < from ? -1.0 : 1.0;
}

// The positions across, from the start's to the end's, the last one shorter.
std::vector<double> positionsAcross(double from, double to, double shift) {
    if (!(shift > 0) || from == to)
        return {to};
    const double direction = towards(from, to);
    std::vector<double> positions;
    for (double position = from; direction * (to - position) > 0; position += direction * shift)
        positions.push_back(position);
    positions.push_back(to);
    return positions;
}

void peckDown(TurningPathBuilder& path, TurningPoint start, double x, const PeckCycle& cycle) {
    const double direction = towards(start.z, cycle.end.z);
    if (!(cycle.peck > 0)) {
        path.feed({cycle.end.z, x});
        return;
    }
    for (double depth = start.z + direction * cycle.peck;; depth += direction * cycle.peck) {
        if (direction * (cycle.end.z - depth) <= 0) {
            path.feed({cycle.end.z, x});
            return;
        }
        path.feed({depth, x});
        path.rapid({depth - direction * cycle.retract, x});
    }
}

// Positions times pecks at each, or NaN for words that make no sense.
double peckCount(TurningPoint start, const PeckCycle& cycle) {
    const double across = cycle.shift > 0 ? std::abs(cycle.end.x - start.x) / cycle.shift : 0;
    const double down = cycle.peck > 0 ? std::abs(cycle.end.z - start.z) / cycle.peck : 0;
    return (across + 1) * (down + 1);
}

} // namespace

TurningMoves facePeck(TurningPoint start, const PeckCycle& cycle) {
    if (!(peckCount(start, cycle) <= kMostCyclePasses) || !std::isfinite(cycle.retract) ||
        !std::isfinite(cycle.relief))
        return {};
    TurningPathBuilder path(start);
    const double across = towards(start.x, cycle.end.x);
    for (const double x : positionsAcross(start.x, cycle.end.x, cycle.shift)) {
        path.rapid({start.z, x});
        peckDown(path, start, x, cycle);
        const double relieved = x - across * cycle.relief;
        path.rapid({cycle.end.z, relieved});
        path.rapid({start.z, relieved});
    }
    path.rapid(start);
    return path.take();
}

TurningMoves groovePeck(TurningPoint start, const PeckCycle& cycle) {
    PeckCycle exchanged = cycle;
    exchanged.end = exchangedAxes(cycle.end);
    return exchangedAxes(facePeck(exchangedAxes(start), exchanged));
}
