#include "gcode/NurbsCurve.h"

#include <algorithm>
#include <cmath>

namespace {

// Every curve is first cut in this many pieces, so that an S whose middle
// lies on its chord is still divided; each piece is then halved while it
// needs to be, at most this deep.
constexpr int kFirstPieces = 16;
constexpr int kMaxDepth = 12;

struct Weighted {
    double x, y, z, w;
};

Point3 difference(const Point3& a, const Point3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double norm(const Point3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The angle between two directions; 0 when either has no length.
double turnBetween(const Point3& u, const Point3& v) {
    const double lengths = norm(u) * norm(v);
    if (lengths == 0)
        return 0;
    const double cosine = (u.x * v.x + u.y * v.y + u.z * v.z) / lengths;
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// How far p lies from the segment from a to b.
double distanceFromChord(const Point3& p, const Point3& a, const Point3& b) {
    const Point3 chord = difference(b, a);
    const Point3 off = difference(p, a);
    const double length2 = chord.x * chord.x + chord.y * chord.y + chord.z * chord.z;
    const double t =
        length2 == 0
            ? 0
            : std::clamp((off.x * chord.x + off.y * chord.y + off.z * chord.z) / length2, 0.0, 1.0);
    return norm(difference(off, {chord.x * t, chord.y * t, chord.z * t}));
}

} // namespace

NurbsCurve::NurbsCurve(std::vector<Point3> points, std::vector<double> weights, int32_t order)
    : m_points(std::move(points)), m_weights(std::move(weights)), m_order(order) {
    const int32_t count = static_cast<int32_t>(m_points.size());
    const int32_t spans = count - order + 1;
    for (int32_t i = 0; i < order; ++i)
        m_knots.push_back(0);
    for (int32_t i = 1; i < spans; ++i)
        m_knots.push_back(double(i) / spans);
    for (int32_t i = 0; i < order; ++i)
        m_knots.push_back(1);
}

// De Boor's algorithm on the weighted points.
Point3 NurbsCurve::at(double t) const {
    const int32_t degree = m_order - 1;
    const int32_t last = static_cast<int32_t>(m_points.size()) - 1;
    int32_t span = degree;
    while (span < last && t >= m_knots[span + 1])
        ++span;
    std::vector<Weighted> d(size_t(degree) + 1);
    for (int32_t j = 0; j <= degree; ++j) {
        const Point3& p = m_points[span - degree + j];
        const double w = m_weights[span - degree + j];
        d[j] = {p.x * w, p.y * w, p.z * w, w};
    }
    for (int32_t r = 1; r <= degree; ++r) {
        for (int32_t j = degree; j >= r; --j) {
            const int32_t i = span - degree + j;
            const double denominator = m_knots[i + degree - r + 1] - m_knots[i];
            const double alpha = denominator == 0 ? 0 : (t - m_knots[i]) / denominator;
            const Weighted& a = d[j - 1];
            Weighted& b = d[j];
            b = {a.x + alpha * (b.x - a.x), a.y + alpha * (b.y - a.y), a.z + alpha * (b.z - a.z),
                 a.w + alpha * (b.w - a.w)};
        }
    }
    const Weighted& p = d[degree];
    return {p.x / p.w, p.y / p.w, p.z / p.w};
}

std::vector<Point3> NurbsCurve::chords(double tolerance, double maxTurn) const {
    const Limits limits{tolerance, maxTurn};
    std::vector<Point3> out;
    Point3 from = m_points.front();
    for (int piece = 0; piece < kFirstPieces; ++piece) {
        const double a = double(piece) / kFirstPieces;
        const double b = double(piece + 1) / kFirstPieces;
        const Point3 to = piece + 1 == kFirstPieces ? m_points.back() : at(b);
        divide(a, from, b, to, limits, 0, out);
        from = to;
    }
    return out;
}

void NurbsCurve::divide(double a, const Point3& pa, double b, const Point3& pb,
                        const Limits& limits, int depth, std::vector<Point3>& out) const {
    const double middle = (a + b) / 2;
    const Point3 pm = at(middle);
    const bool straight = distanceFromChord(pm, pa, pb) <= limits.tolerance &&
                          turnBetween(difference(pm, pa), difference(pb, pm)) <= limits.maxTurn;
    if (straight || depth == kMaxDepth) {
        out.push_back(pb);
        return;
    }
    divide(a, pa, middle, pm, limits, depth + 1, out);
    divide(middle, pm, b, pb, limits, depth + 1, out);
}
