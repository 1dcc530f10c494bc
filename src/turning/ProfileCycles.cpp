#include "turning/ProfileCycles.h"

#include "turning/TurningPathBuilder.h"

TurningMoves finishingAlongProfile(TurningPoint start, const TurningProfile& profile) {
    TurningPathBuilder path(start);
    path.alongProfile(profile);
    path.rapid(start);
    return path.take();
}

TurningMoves patternRepeating(TurningPoint start, const TurningProfile& profile,
                              const PatternRepeatingCycle& cycle) {
    if (cycle.divisions > kMostCyclePasses)
        return {};
    const int passes = cycle.divisions < 1 ? 1 : cycle.divisions;
    TurningPathBuilder path(start);
    for (int pass = 1; pass <= passes; ++pass) {
        const double left = passes == 1 ? 0 : double(passes - pass) / (passes - 1);
        path.alongProfile(profile.translated(cycle.allowanceZ + cycle.reliefZ * left,
                                             cycle.allowanceX + cycle.reliefX * left));
        path.rapid(start);
    }
    return path.take();
}
