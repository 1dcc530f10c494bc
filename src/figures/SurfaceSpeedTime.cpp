#include "figures/SurfaceSpeedTime.h"

#include "program/ArcGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Minutes per mm of travel per mm/rev of feed: 1 / n, split where the rpm
// reaches its limit.
class SpindleAlongMove {
public:
    explicit SpindleAlongMove(const PathMove& move)
        : m_speed(1000.0 * move.surfaceSpeed / kTurn),
          m_limit(move.spindleLimit > 0 ? double(move.spindleLimit) : 0),
          m_clampRadius(m_limit > 0 ? m_speed / m_limit : 0) {}

    // The distances from the axis where the integrand changes its form.
    std::vector<double> breakValues() const {
        if (m_clampRadius > 0)
            return {0, m_clampRadius, -m_clampRadius};
        return {0};
    }
    bool clamped(double x) const { return std::abs(x) < m_clampRadius; }
    // Over a stretch of that length where the tool stays clamped.
    double clampedMinutes(double length) const { return length / m_limit; }
    // Over a stretch where the rpm follows the distance: the integral of r ds.
    double followingMinutes(double radiusTimesLength) const { return radiusTimesLength / m_speed; }

private:
    double m_speed; // rpm times mm: n r
    double m_limit;
    double m_clampRadius;
};

// x goes linearly from x0 to x1 over the move's length.
double linearMinutes(const SpindleAlongMove& spindle, double x0, double x1, double length) {
    std::vector<double> cuts = {0, 1};
    if (x1 != x0)
        for (const double value : spindle.breakValues()) {
            const double t = (value - x0) / (x1 - x0);
            if (t > 0 && t < 1)
                cuts.push_back(t);
        }
    std::sort(cuts.begin(), cuts.end());
    double minutes = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double xa = x0 + (x1 - x0) * cuts[i];
        const double xb = x0 + (x1 - x0) * cuts[i + 1];
        const double piece = length * (cuts[i + 1] - cuts[i]);
        minutes += spindle.clamped((xa + xb) / 2)
                       ? spindle.clampedMinutes(piece)
                       : spindle.followingMinutes(piece * (std::abs(xa) + std::abs(xb)) / 2);
    }
    return minutes;
}

// x = cx + radius cos(psi) for psi from psi0 over the sweep.
double arcMinutes(const SpindleAlongMove& spindle, double cx, double radius, double psi0,
                  double sweep, double length) {
    const double lo = std::min(psi0, psi0 + sweep);
    const double hi = std::max(psi0, psi0 + sweep);
    std::vector<double> cuts = {lo, hi};
    for (const double value : spindle.breakValues()) {
        const double c = (value - cx) / radius;
        if (c < -1 || c > 1)
            continue;
        const double a = std::acos(c);
        for (const double base : {a, -a})
            for (double psi = base + kTurn * std::ceil((lo - base) / kTurn); psi < hi; psi += kTurn)
                if (psi > lo)
                    cuts.push_back(psi);
    }
    std::sort(cuts.begin(), cuts.end());
    const double perRadian = length / (hi - lo);
    const auto primitive = [&](double psi) { return cx * psi + radius * std::sin(psi); };
    double minutes = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double x = cx + radius * std::cos((cuts[i] + cuts[i + 1]) / 2);
        if (spindle.clamped(x)) {
            minutes += spindle.clampedMinutes(perRadian * (cuts[i + 1] - cuts[i]));
        } else {
            const double side = x < 0 ? -1.0 : 1.0;
            minutes += spindle.followingMinutes(perRadian * side *
                                                (primitive(cuts[i + 1]) - primitive(cuts[i])));
        }
    }
    return minutes;
}

} // namespace

double surfaceSpeedMinutes(const PathMove& move, double length) {
    const SpindleAlongMove spindle(move);
    double perFeed = 0;
    const PlaneAxes axes = axesOf(move.plane);
    const ArcSweep sweep = move.kind == MoveKind::Arc ? sweepOf(move) : ArcSweep{};
    if (move.kind != MoveKind::Arc || axes.n == &Point3::x || sweep.sweep == 0) {
        perFeed = linearMinutes(spindle, move.start.x, move.end.x, length);
    } else {
        const auto radiusOf = [&](const Point3& p) {
            return std::hypot(p.*axes.u - move.centre.*axes.u, p.*axes.v - move.centre.*axes.v);
        };
        const double radius = (radiusOf(move.start) + radiusOf(move.end)) / 2;
        // x is the plane's first axis or its second, a quarter turn later.
        const double phase = axes.u == &Point3::x ? 0 : -std::numbers::pi / 2;
        perFeed = arcMinutes(spindle, move.centre.x, radius, sweep.startAngle + phase, sweep.sweep,
                             length);
    }
    return perFeed / move.feed;
}
