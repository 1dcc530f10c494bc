#pragma once

#include "turning/TurningMove.h"
#include "turning/TurningProfile.h"

// The roughing of G71 (passes along Z, cut deeper in X) and G72 (passes
// along X, cut deeper in Z), in radius.
struct StockRemovalCycle {
    double depthOfCut = 0; // per pass, per side (G71 U, G72 W of the first block)
    double retract = 0;    // per side (R of the first block)
    double allowanceX = 0; // finishing allowance in X, on the radius (half the second block's U)
    double allowanceZ = 0; // finishing allowance in Z (W of the second block)
    bool followProfile = false; // type II: pockets cut too, each pass ends along the profile
};

// From the start point: passes at each depth until the shifted profile's
// first point, each ended where it meets the profile moved by the allowances
// (type I: a 45 degree retract; type II: up the profile to the last depth,
// the retract and out to the start's X), the final cut along that shifted profile, and a rapid
// back to the start point. An empty list for a depth that is not positive
// and for more than kMostCyclePasses passes.
TurningMoves turningStockRemoval(TurningPoint start, const TurningProfile& profile,
                                 const StockRemovalCycle& cycle);
TurningMoves facingStockRemoval(TurningPoint start, const TurningProfile& profile,
                                const StockRemovalCycle& cycle);
