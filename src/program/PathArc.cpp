#include "program/PathArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

} // namespace

PathArc::PathArc(const PathMove& move)
    : m_axes(axesOf(move.plane)), m_start(move.start), m_centre(move.centre),
      m_sweep(sweepOf(move)) {
    const PlaneAxes& a = m_axes;
    const double su = move.start.*a.u - m_centre.*a.u;
    const double sv = move.start.*a.v - m_centre.*a.v;
    const double eu = move.end.*a.u - m_centre.*a.u;
    const double ev = move.end.*a.v - m_centre.*a.v;
    m_startRadius = std::sqrt(su * su + sv * sv);
    m_endRadius = std::sqrt(eu * eu + ev * ev);
    m_rise = move.end.*a.n - move.start.*a.n;
}

double PathArc::length() const {
    const double turn = std::abs(m_sweep.sweep);
    const double widening = m_endRadius - m_startRadius;
    if (std::abs(widening) <= 1e-9 * std::max(m_startRadius, m_endRadius)) {
        const double around = turn * (m_startRadius + m_endRadius) / 2;
        return std::sqrt(around * around + m_rise * m_rise);
    }
    // A spiral r = r0 + b t rising c per radian: the integral of
    // sqrt(r^2 + b^2 + c^2) dt, taken over r.
    const double b = widening / turn;
    const double c = m_rise / turn;
    const double k2 = b * b + c * c;
    const auto primitive = [k2](double r) {
        const double root = std::sqrt(r * r + k2);
        return (r * root + k2 * std::log(r + root)) / 2;
    };
    return (primitive(m_endRadius) - primitive(m_startRadius)) / b;
}

Point3 PathArc::pointAt(double travelled, int quarter) const {
    // The axis directions exactly: a cosine of pi / 2 would leave a trace.
    constexpr int kCos[] = {1, 0, -1, 0};
    constexpr int kSin[] = {0, 1, 0, -1};
    const double fraction = travelled / std::abs(m_sweep.sweep);
    const double radius = m_startRadius + (m_endRadius - m_startRadius) * fraction;
    Point3 p;
    p.*m_axes.u = m_centre.*m_axes.u + radius * kCos[quarter];
    p.*m_axes.v = m_centre.*m_axes.v + radius * kSin[quarter];
    p.*m_axes.n = m_start.*m_axes.n + m_rise * fraction;
    return p;
}

ArcExtremes PathArc::extremes() const {
    const double total = std::abs(m_sweep.sweep);
    ArcExtremes result;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double direction = quarter * std::numbers::pi / 2;
        const double ahead =
            m_sweep.sweep > 0 ? direction - m_sweep.startAngle : m_sweep.startAngle - direction;
        const double first = ahead - kTurn * std::floor(ahead / kTurn); // in [0, 2 pi)
        if (!(first <= total))
            continue;
        result.points[result.count++] = pointAt(first, quarter);
        if (total - first >= kTurn) {
            const double last = first + std::floor((total - first) / kTurn) * kTurn;
            result.points[result.count++] = pointAt(last, quarter);
        }
    }
    return result;
}
