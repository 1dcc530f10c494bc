#pragma once

#include "program/PathArc.h"
#include "program/ToolPath.h"

#include <optional>

// The box a path reaches, mm: the start at the origin, every end point and
// the points where arcs (spirals and helices too) reach furthest along an
// axis of their plane.
struct PathExtents {
    Point3 min;
    Point3 max;

    void include(const Point3& p);
    void include(const ArcExtremes& extremes);
    // The move's end and, for an arc, its extremes.
    void include(const PathMove& move);
    Point3 size() const;
};

// Nothing for a path without moves.
std::optional<PathExtents> extentsOf(const ToolPath& path);
