#pragma once

#include "program/ArcGeometry.h"
#include "program/ToolPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The points of an arc's chords in machine space, from its start to its end,
// as every view draws them: chords of at most one degree, the radius in the
// plane and the height along the normal changing evenly with the angle, so
// helices climb and spirals widen along the way. The chords' directions turn
// by a fixed rotation rather than by a sine and cosine each.
// How many chords an arc of the sweep given (radians) is drawn with: one a
// degree, and an arc of a thousand turns with longer chords rather than
// millions of them. Coordinates that overflowed to infinity leave no angle:
// one chord.
inline double arcChordCount(double sweep) {
    constexpr double kChordAngle = std::numbers::pi / 180;
    constexpr double kMaxChords = 360.0 * 1000;
    return std::isfinite(sweep)
               ? std::clamp(std::ceil(std::fabs(sweep) / kChordAngle), 1.0, kMaxChords)
               : 1.0;
}

template <typename Visit> void visitArcChordPoints(const PathMove& arc, Visit&& visit) {
    const PlaneAxes a = axesOf(arc.plane);
    const auto [a0, sweep] = sweepOf(arc);
    const double r0 =
        std::hypot(arc.start.*a.u - arc.centre.*a.u, arc.start.*a.v - arc.centre.*a.v);
    const double r1 = std::hypot(arc.end.*a.u - arc.centre.*a.u, arc.end.*a.v - arc.centre.*a.v);
    const double n0 = arc.start.*a.n;
    const double n1 = arc.end.*a.n;
    const double chords = arcChordCount(sweep);
    const int count = static_cast<int>(chords);
    const double stepCos = std::cos(sweep / chords);
    const double stepSin = std::sin(sweep / chords);
    double c = std::cos(a0);
    double s = std::sin(a0);
    visit(arc.start);
    for (int k = 1; k < count; ++k) {
        const double turned = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = turned;
        const double t = k / chords;
        const double r = r0 + (r1 - r0) * t;
        Point3 p = arc.centre;
        p.*a.u = arc.centre.*a.u + r * c;
        p.*a.v = arc.centre.*a.v + r * s;
        p.*a.n = n0 + (n1 - n0) * t;
        visit(p);
    }
    visit(arc.end);
}
