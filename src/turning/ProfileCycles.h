#pragma once

#include "turning/TurningMove.h"
#include "turning/TurningProfile.h"

// G70: along the profile itself, then a rapid back to the start point.
TurningMoves finishingAlongProfile(TurningPoint start, const TurningProfile& profile);

struct PatternRepeatingCycle {
    double reliefX =
        0; // total stock on the radius before the first pass (U of the first block, halved)
    double reliefZ = 0;    // total stock in Z (W of the first block)
    int divisions = 1;     // passes (R of the first block)
    double allowanceX = 0; // finishing allowance on the radius (half the second block's U)
    double allowanceZ = 0; // finishing allowance in Z
};

// G73: the profile repeated, each pass moved by the allowance and its share
// of the relief that is left (all of it first, none at the last), each from
// and back to the start point. Fewer than one division makes one pass; more
// than kMostCyclePasses, none.
TurningMoves patternRepeating(TurningPoint start, const TurningProfile& profile,
                              const PatternRepeatingCycle& cycle);
