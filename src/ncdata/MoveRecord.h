#pragma once

#include "geometry/PicturePoint.h"

#include <cstdint>

// The numbers are used arithmetically: the pen index of a rapid or linear
// move is its type, and an arc's direction for SolveArc is type - 2.
enum MoveType : int32_t {
    MOVE_NONE = -1,
    MOVE_RAPID = 0,
    MOVE_LINEAR = 1,
    MOVE_ARC_CW = 2,
    MOVE_ARC_CCW = 3,
};

// The parsed form of one program line. Rapid and linear moves use startPt and
// endPt; arcs use the rest. Fields a type does not use stay zero.
struct MoveRecord {
    MoveType type = MOVE_NONE;
    PicturePoint startPt;
    PicturePoint endPt;
    PicturePoint centerPt;
    double centerX = 0;
    double centerY = 0;
    double z = 0;
    double radius = 0;     // the R word as written, sign included
    double sweepAngle = 0; // radians
    double startAngle = 0; // radians; where the drawing loop starts
    double angleStep = 0;  // signed radians per drawing step

    bool isArc() const { return type == MOVE_ARC_CW || type == MOVE_ARC_CCW; }
};
