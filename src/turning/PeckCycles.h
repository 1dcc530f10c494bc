#pragma once

#include "turning/TurningMove.h"

// G74 (pecks along Z, stepping across in X) and G75 (pecks along X,
// stepping across in Z), in radius.
struct PeckCycle {
    TurningPoint end;   // the last peck position and its depth
    double peck = 0;    // depth of each peck (G74 Q, G75 P)
    double shift = 0;   // step between peck positions (G74 P, G75 Q); none: only the end's position
    double retract = 0; // back after each peck (R of the first block)
    double relief = 0;  // away from the last position's side at the bottom (R of the second block)
};

// At each position from the start to the end: feeds of one peck, each but the
// last followed by a rapid back by the retract; at the bottom the relief, then
// a rapid out to the start's level. Finally a rapid back to the start point.
// None for more than kMostCyclePasses pecks in all, or words that are not numbers.
TurningMoves facePeck(TurningPoint start, const PeckCycle& cycle);
TurningMoves groovePeck(TurningPoint start, const PeckCycle& cycle);
