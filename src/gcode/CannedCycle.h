#pragma once

#include "gcode/GCodes.h"
#include "gcode/PathBuilder.h"

// One block of a drilling cycle in the XY plane, everything resolved to the
// machine frame in mm: the holes are first + k * step for k < repeats.
struct CannedCycle {
    GCode code = GCode::G81; // G73, G74, G76, G81 to G89
    double firstX = 0;
    double firstY = 0;
    double stepX = 0; // incremental distance mode only
    double stepY = 0;
    double rLevel = 0;   // Z of the R plane
    double bottom = 0;   // Z of the hole's bottom, at or below rLevel (G87: its top, above)
    double clear = 0;    // Z retracted to after each hole: R (G99) or above it (G98)
    double peck = 0;     // Q, G73 and G83 only, > 0
    double dwell = 0;    // P, seconds
    int32_t repeats = 1; // L
    double backOff = 0;  // the small retract and clearance of the peck cycles
    double shift = 0;    // G76, G87: the tool's shift off the wall, along +X

    // The most pecks one hole may take; a smaller Q is refused.
    static constexpr double kMaxPecks = 10000;

    // Makes the moves and dwells of every hole at the builder's position.
    void run(PathBuilder& builder) const;

private:
    void drillHole(PathBuilder& builder, double x, double y) const;
    void peckDown(PathBuilder& builder, double x, double y) const;
    void backBore(PathBuilder& builder, double x, double y) const;
};
