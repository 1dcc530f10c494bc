#pragma once

#include "turning/TurningMove.h"

// G90 (turning), G92 (threading) and G94 (facing), in radius.
struct SingleCycle {
    TurningPoint end;
    // G90/G92: X at the start of the cut less X at its end (R, on the radius);
    // G94: Z at the start of the cut less Z at its end.
    double taper = 0;
};

// Rapid to the cut's start, the cut to the end, back across at feed (G92:
// in rapid), and a rapid back to the start point.
TurningMoves turningCycle(TurningPoint start, const SingleCycle& cycle);
TurningMoves threadingCycle(TurningPoint start, const SingleCycle& cycle);
TurningMoves facingCycle(TurningPoint start, const SingleCycle& cycle);
