#include "simulation/CutterSweep.h"

#include "program/ArcGeometry.h"
#include "program/PathExtents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
// How far a chord may leave the arc it stands for, mm.
constexpr double kChordTolerance = 0.001;
constexpr int kMostChords = 100000;

// The least of f over [lo, hi] for f convex (or at least of one valley)
// there: golden-section search down to a width far below any cell.
template <typename F> double leastOf(F f, double lo, double hi) {
    constexpr double kInverseRatio = 0.6180339887498949;
    double a = lo;
    double b = hi;
    double c = b - kInverseRatio * (b - a);
    double d = a + kInverseRatio * (b - a);
    double fc = f(c);
    double fd = f(d);
    for (int i = 0; i < 60 && b - a > 1e-10; ++i) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - kInverseRatio * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + kInverseRatio * (b - a);
            fd = f(d);
        }
    }
    return std::min({f(lo), f(hi), fc, fd});
}

// An angle in (-pi, pi].
double wrapped(double angle) {
    angle = std::remainder(angle, kTurn);
    return angle <= -kPi ? angle + kTurn : angle;
}

// How far a point at angle e (about the angle of the target) must travel
// forward until it is within reach of the target's angle.
double travelIntoReach(double e, double reach) {
    e = wrapped(e);
    if (std::abs(e) <= reach)
        return 0;
    return e < 0 ? -reach - e : kTurn - reach - e;
}

// sqrt(dx^2 + dy^2) without std::hypot's care for overflow, which costs
// more than the rest of a cell.
double distance(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

CutterSweep::Segment CutterSweep::segmentOf(const Point3& start, const Point3& end) {
    Segment s;
    s.start = start;
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    s.dz = end.z - start.z;
    s.length = std::hypot(dx, dy);
    if (s.length > 1e-12) {
        s.ux = dx / s.length;
        s.uy = dy / s.length;
        s.slope = s.dz / s.length;
        s.ballLead = s.slope / std::sqrt(1 + s.slope * s.slope);
    } else {
        s.length = 0;
    }
    return s;
}

CutterSweep::CutterSweep(const PathMove& move, const Cutter& cutter)
    : m_cutter(cutter.sane()), m_radius(m_cutter.radius()) {
    PathExtents box;
    box.min = box.max = move.start;
    box.include(move);
    m_minX = box.min.x - m_radius;
    m_minY = box.min.y - m_radius;
    m_maxX = box.max.x + m_radius;
    m_maxY = box.max.y + m_radius;
    if (move.kind != MoveKind::Arc) {
        m_segments.push_back(segmentOf(move.start, move.end));
        return;
    }
    const double startRadius =
        std::hypot(move.start.x - move.centre.x, move.start.y - move.centre.y);
    const double endRadius = std::hypot(move.end.x - move.centre.x, move.end.y - move.centre.y);
    if (move.plane != Plane::XY || std::abs(endRadius - startRadius) > kChordTolerance / 100) {
        followChords(move);
        return;
    }
    const ArcSweep sweep = sweepOf(move);
    m_onCircle = true;
    m_circle = {move.centre.x,         move.centre.y,
                startRadius,           sweep.startAngle,
                std::abs(sweep.sweep), sweep.sweep < 0 ? -1.0 : 1.0,
                move.start.z,          0};
    if (m_circle.turn > 0)
        m_circle.rise = (move.end.z - move.start.z) / m_circle.turn;
}

void CutterSweep::followChords(const PathMove& move) {
    const PlaneAxes a = axesOf(move.plane);
    const ArcSweep sweep = sweepOf(move);
    const double su = move.start.*a.u - move.centre.*a.u;
    const double sv = move.start.*a.v - move.centre.*a.v;
    const double eu = move.end.*a.u - move.centre.*a.u;
    const double ev = move.end.*a.v - move.centre.*a.v;
    const double r0 = std::hypot(su, sv);
    const double r1 = std::hypot(eu, ev);
    const double largest = std::max(r0, r1);
    const double step =
        largest > kChordTolerance ? 2 * std::acos(1 - kChordTolerance / largest) : kTurn;
    const double wanted = std::ceil(std::abs(sweep.sweep) / step);
    // An arc out of any range (not a number) is one chord.
    const int chords = wanted > kMostChords ? kMostChords : wanted >= 1 ? int(wanted) : 1;
    Point3 from = move.start;
    for (int i = 1; i <= chords; ++i) {
        const double f = double(i) / chords;
        Point3 to = move.end;
        if (i < chords) {
            const double angle = sweep.startAngle + sweep.sweep * f;
            const double r = r0 + (r1 - r0) * f;
            to.*a.u = move.centre.*a.u + r * std::cos(angle);
            to.*a.v = move.centre.*a.v + r * std::sin(angle);
            to.*a.n = move.start.*a.n + (move.end.*a.n - move.start.*a.n) * f;
        }
        m_segments.push_back(segmentOf(from, to));
        from = to;
    }
}

bool CutterSweep::reachAlongRow(double y, double& minX, double& maxX) const {
    minX = m_minX;
    maxX = m_maxX;
    if (m_onCircle || m_segments.size() != 1)
        return y >= m_minY && y <= m_maxY;
    const Segment& s = m_segments.front();
    const double endY = s.start.y + s.uy * s.length;
    const double off =
        std::max({0.0, std::min(s.start.y, endY) - y, y - std::max(s.start.y, endY)});
    if (off > m_radius)
        return false;
    const double half = std::sqrt(m_radius * m_radius - off * off);
    const double endX = s.start.x + s.ux * s.length;
    minX = std::min(s.start.x, endX) - half;
    maxX = std::max(s.start.x, endX) + half;
    return true;
}

double CutterSweep::lowestAt(double x, double y) const {
    if (m_onCircle)
        return lowestOnCircle(x, y);
    double lowest = kInfinity;
    for (const Segment& s : m_segments)
        lowest = std::min(lowest, lowestOnSegment(s, x, y));
    return lowest;
}

double CutterSweep::lowestOnSegment(const Segment& s, double x, double y) const {
    const double R = m_radius;
    const double px = x - s.start.x;
    const double py = y - s.start.y;
    if (s.length == 0) {
        const double r = distance(px, py);
        return r > R ? kInfinity : s.start.z + std::min(0.0, s.dz) + m_cutter.heightAt(r);
    }
    // a along the move, b across it; the tool at l along the move stands
    // sqrt((a - l)^2 + b^2) from the point, its tip at z0 + slope l.
    const double along = px * s.ux + py * s.uy;
    const double across = std::abs(px * s.uy - py * s.ux);
    if (across > R)
        return kInfinity;
    const double half = std::sqrt(R * R - across * across);
    const double lo = std::max(0.0, along - half);
    const double hi = std::min(s.length, along + half);
    if (lo > hi)
        return kInfinity;
    const auto tipAt = [&](double l) {
        return s.start.z + s.slope * l + m_cutter.heightAt(distance(along - l, across));
    };
    // Where the derivative of tipAt vanishes, the profile being convex.
    double best = 0;
    switch (m_cutter.shape) {
    case Cutter::Shape::FlatEnd:
        best = s.slope > 0 ? lo : hi;
        break;
    case Cutter::Shape::BallEnd: {
        // The ball's centre sweeps a line: one root for the height over the
        // point (the cell most often cut of all).
        const double l = std::clamp(along - s.ballLead * half, lo, hi);
        const double off = along - l;
        return s.start.z + s.slope * l + R -
               std::sqrt(std::max(0.0, R * R - off * off - across * across));
    }
    case Cutter::Shape::Drill: {
        const double k = m_cutter.pointSlope();
        if (s.slope >= k)
            best = lo;
        else if (s.slope <= -k)
            best = hi;
        else
            best = along - s.slope * across / std::sqrt(k * k - s.slope * s.slope);
        break;
    }
    case Cutter::Shape::BullNose:
        return leastOf(tipAt, lo, hi);
    }
    return tipAt(std::clamp(best, lo, hi));
}

double CutterSweep::lowestOnCircle(double x, double y) const {
    const Circle& c = m_circle;
    const double R = m_radius;
    const double dx = x - c.cx;
    const double dy = y - c.cy;
    const double q = distance(dx, dy);
    if (std::abs(q - c.radius) > R)
        return kInfinity;
    const double rr = c.radius * c.radius + q * q;
    const double twice = 2 * c.radius * q;
    // Within reach while the angle from the point's own is at most reach.
    double reach = kPi;
    if (twice > 1e-12) {
        const double limit = (rr - R * R) / twice;
        if (limit > 1)
            return kInfinity;
        reach = limit <= -1 ? kPi : std::acos(limit);
    }
    // e: the tool's angle less the point's, counted in the arc's sense.
    const double e0 = c.sense * wrapped(c.startAngle - (q > 0 ? std::atan2(dy, dx) : 0));
    const auto offAxis = [&](double e) {
        return std::sqrt(std::max(0.0, rr - twice * std::cos(e)));
    };
    const double first = travelIntoReach(e0, reach);
    if (first > c.turn)
        return kInfinity;
    if (m_cutter.shape == Cutter::Shape::FlatEnd) {
        if (c.rise >= 0)
            return c.startZ + c.rise * first;
        const double last = c.turn - travelIntoReach(-(e0 + c.turn), reach);
        return c.startZ + c.rise * last;
    }
    if (c.rise == 0) {
        // The nearest the tool comes: at the point's own angle if the arc
        // passes it, else at the nearer end.
        const double nearest =
            travelIntoReach(e0, 0) <= c.turn
                ? 0
                : std::min(std::abs(wrapped(e0)), std::abs(wrapped(e0 + c.turn)));
        const double d = offAxis(nearest);
        return d > R ? kInfinity : c.startZ + m_cutter.heightAt(d);
    }
    // A helix: each pass by the point is one valley, within reach of it.
    const auto tipAt = [&](double t) {
        return c.startZ + c.rise * t + m_cutter.heightAt(std::min(R, offAxis(e0 + t)));
    };
    double lowest = kInfinity;
    const long firstPass = long(std::ceil((e0 - reach) / kTurn));
    const long lastPass = long(std::floor((e0 + c.turn + reach) / kTurn));
    for (long k = firstPass; k <= lastPass; ++k) {
        const double lo = std::max(0.0, k * kTurn - reach - e0);
        const double hi = std::min(c.turn, k * kTurn + reach - e0);
        if (lo <= hi)
            lowest = std::min(lowest, leastOf(tipAt, lo, hi));
    }
    return lowest;
}
