#pragma once

#include "gcode/GCodes.h"
#include "program/ToolPath.h"

#include <cstdint>

// What stays in force from block to block in the machine itself (the feed,
// spindle speed and position live in the path builder, the offsets in the
// parameters). A block runs on it and a failed block puts the copy taken
// before it back, so that nothing of a line that cannot run stays in force.
struct ModalState {
    GCode motion = GCode::G80; // no motion until a program names one
    Plane plane = Plane::XY;
    double unit = 1; // mm per program unit: 1, or 25.4 under G20
    bool incremental = false;
    bool absoluteCentres = false;
    bool retractToR = false;
    FeedMode feedMode = FeedMode::PerMinute;
    int32_t selectedTool = 0;
    GCode radiusComp = GCode::G40; // noted, not applied
    MCode spindleTurn = MCode::M5;
    bool flood = false;
    bool mist = false;
    // A G5 right after a G5 without I and J starts the way the last one ended.
    bool cubicFollows = false;
    Point3 cubicEnd{}; // the last G5's P and Q, mm

    // Canned-cycle words keep their values from block to block.
    double cycleR = 0;
    double cycleZ = 0;
    double cycleP = 0;
    double cycleQ = 0;
    bool hasCycleR = false;
    bool hasCycleZ = false;
};
