#include "gcode/PointTransform.h"

#include "program/ArcGeometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Point3::*kAxes[] = {&Point3::x, &Point3::y, &Point3::z};

} // namespace

void PointTransform::setMirror(const Point3& centre, std::array<bool, 3> axes) {
    m_mirrorCentre = centre;
    m_mirrorAxes = axes;
    m_mirrored = axes[0] || axes[1] || axes[2];
}

void PointTransform::setScaling(const Point3& centre, const Point3& factors) {
    m_scaleCentre = centre;
    m_factors = factors;
    m_scaled = true;
}

void PointTransform::setRotation(Plane plane, const Point3& centre, double degrees) {
    m_plane = plane;
    m_rotationCentre = centre;
    const double radians = degrees * std::numbers::pi / 180;
    m_cos = std::cos(radians);
    m_sin = std::sin(radians);
    m_rotated = true;
}

double PointTransform::gain(size_t axis) const {
    const double mirror = m_mirrored && m_mirrorAxes[axis] ? -1 : 1;
    return mirror * (m_scaled ? m_factors.*kAxes[axis] : 1);
}

double PointTransform::shift(size_t axis) const {
    const double mirror = m_mirrored && m_mirrorAxes[axis] ? 2 * m_mirrorCentre.*kAxes[axis] : 0;
    if (!m_scaled)
        return mirror;
    const double factor = m_factors.*kAxes[axis];
    const double centre = m_scaleCentre.*kAxes[axis];
    return mirror * factor + centre * (1 - factor);
}

Point3 PointTransform::apply(const Point3& point) const {
    Point3 out = point;
    for (size_t i = 0; i < 3; ++i)
        out.*kAxes[i] = point.*kAxes[i] * gain(i) + shift(i);
    if (m_rotated) {
        const PlaneAxes axes = axesOf(m_plane);
        const double u = out.*axes.u - m_rotationCentre.*axes.u;
        const double v = out.*axes.v - m_rotationCentre.*axes.v;
        out.*axes.u = m_rotationCentre.*axes.u + u * m_cos - v * m_sin;
        out.*axes.v = m_rotationCentre.*axes.v + u * m_sin + v * m_cos;
    }
    return out;
}

Point3 PointTransform::inverse(const Point3& point) const {
    Point3 out = point;
    if (m_rotated) {
        const PlaneAxes axes = axesOf(m_plane);
        const double u = point.*axes.u - m_rotationCentre.*axes.u;
        const double v = point.*axes.v - m_rotationCentre.*axes.v;
        out.*axes.u = m_rotationCentre.*axes.u + u * m_cos + v * m_sin;
        out.*axes.v = m_rotationCentre.*axes.v - u * m_sin + v * m_cos;
    }
    for (size_t i = 0; i < 3; ++i)
        out.*kAxes[i] = (out.*kAxes[i] - shift(i)) / gain(i);
    return out;
}

bool PointTransform::reverses(Plane plane) const {
    const PlaneAxes axes = axesOf(plane);
    const auto index = [](double Point3::*axis) {
        return axis == &Point3::x ? 0 : axis == &Point3::y ? 1 : 2;
    };
    return (gain(size_t(index(axes.u))) < 0) != (gain(size_t(index(axes.v))) < 0);
}
