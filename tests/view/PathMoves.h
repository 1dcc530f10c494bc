#pragma once

// Executed moves built by hand, for drawing and viewing them.
#include "program/ToolPath.h"

#include <cstdint>

// A move of kind from one point to another, made by the stored line
// lineIndex; an arc's centre, plane and turns are left to the caller.
inline PathMove pathMove(MoveKind kind, Point3 from, Point3 to, int32_t lineIndex = 0) {
    PathMove m;
    m.kind = kind;
    m.start = from;
    m.end = to;
    m.line = lineIndex;
    return m;
}
