#pragma once

#include "program/ArcGeometry.h"
#include "program/ToolPath.h"

#include <array>

// The points where an arc reaches furthest along each direction of its plane:
// per direction the first and the last time the arc passes it (they differ
// only for arcs of more than one turn, where a spiral's radius makes them
// differ in reach).
struct ArcExtremes {
    std::array<Point3, 8> points;
    int count = 0;
};

// One arc or helix move seen in its own plane. The radius goes linearly from
// the start's to the end's, so an end off the circle makes a spiral; the
// normal axis moves linearly (a helix).
class PathArc {
public:
    explicit PathArc(const PathMove& move);

    // The length in mm: sqrt((sweep r)^2 + h^2) for arcs and helices, and
    // the spiral's own for an end off the circle.
    double length() const;
    ArcExtremes extremes() const;

private:
    // The point travelled radians along, in one of the four axis
    // directions of the plane (0 +u, 1 +v, 2 -u, 3 -v).
    Point3 pointAt(double travelled, int quarter) const;

    PlaneAxes m_axes;
    Point3 m_start;
    Point3 m_centre;
    ArcSweep m_sweep;
    double m_startRadius = 0;
    double m_endRadius = 0;
    double m_rise = 0; // travel along the normal axis
};
