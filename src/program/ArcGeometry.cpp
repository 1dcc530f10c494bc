#include "program/ArcGeometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double kInch = 25.4;

} // namespace

PlaneAxes axesOf(Plane plane) {
    switch (plane) {
    case Plane::XZ:
        return {&Point3::z, &Point3::x, &Point3::y};
    case Plane::YZ:
        return {&Point3::y, &Point3::z, &Point3::x};
    case Plane::XY:
        break;
    }
    return {&Point3::x, &Point3::y, &Point3::z};
}

ArcTolerance ArcTolerance::forUnits(bool inches) {
    return inches ? ArcTolerance{0.05 * kInch, 0.0005 * kInch} : ArcTolerance{0.5, 0.005};
}

bool centreFromRadius(const Point3& start, const Point3& end, Plane plane, bool counterClockwise,
                      double radius, double tolerance, Point3& centre) {
    const PlaneAxes a = axesOf(plane);
    const double du = end.*a.u - start.*a.u;
    const double dv = end.*a.v - start.*a.v;
    const double halfChord = std::hypot(du, dv) / 2;
    double size = std::fabs(radius);
    if (halfChord == 0 || !std::isfinite(halfChord) || size - halfChord < -tolerance)
        return false;
    size = std::max(size, halfChord);
    // The centre lies on the chord's perpendicular bisector, to the right of
    // the chord for a short clockwise arc and to its left for a short
    // counter-clockwise one; the longer arc swaps the sides.
    const bool left = counterClockwise == (radius > 0);
    const double theta = std::atan2(dv, du) + (left ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    const double offset = std::sqrt(std::max(0.0, size * size - halfChord * halfChord));
    centre = start;
    centre.*a.u = (start.*a.u + end.*a.u) / 2 + offset * std::cos(theta);
    centre.*a.v = (start.*a.v + end.*a.v) / 2 + offset * std::sin(theta);
    return std::isfinite(centre.*a.u) && std::isfinite(centre.*a.v);
}

bool endsOffCircle(const Point3& start, const Point3& end, const Point3& centre, Plane plane,
                   const ArcTolerance& tolerance) {
    const PlaneAxes a = axesOf(plane);
    const double r0 = std::hypot(start.*a.u - centre.*a.u, start.*a.v - centre.*a.v);
    const double r1 = std::hypot(end.*a.u - centre.*a.u, end.*a.v - centre.*a.v);
    const double difference = std::fabs(r1 - r0);
    return difference > tolerance.absolute ||
           (difference > tolerance.small && difference > 0.001 * r0);
}

ArcSweep sweepOf(const PathMove& arc) {
    const PlaneAxes a = axesOf(arc.plane);
    const double a0 =
        std::atan2(arc.start.*a.v - arc.centre.*a.v, arc.start.*a.u - arc.centre.*a.u);
    const double a1 = std::atan2(arc.end.*a.v - arc.centre.*a.v, arc.end.*a.u - arc.centre.*a.u);
    constexpr double kTurn = 2 * std::numbers::pi;
    const bool counterClockwise = arc.rotation > 0;
    double sweep = counterClockwise ? a1 - a0 : a0 - a1;
    const bool closed = arc.start.*a.u == arc.end.*a.u && arc.start.*a.v == arc.end.*a.v;
    if (closed)
        sweep = kTurn;
    else if (sweep <= 0)
        sweep += kTurn;
    sweep += kTurn * (std::abs(static_cast<double>(arc.rotation)) - 1);
    return {a0, counterClockwise ? sweep : -sweep};
}
