#pragma once

#include "program/ToolPath.h"

#include <array>

// What a Fanuc-family control does to a programmed point before the work
// offsets: the programmable mirror (G51.1) and scaling (G51, a negative
// factor mirroring too) about their centres, then the rotation (G68) about
// its centre in its plane. Points are mm in the programmed frame, which the
// offsets then carry to the machine frame. Starts with none in force.
class PointTransform {
public:
    // False while nothing is in force: points pass unchanged.
    bool active() const { return m_mirrored || m_scaled || m_rotated; }

    void setMirror(const Point3& centre, std::array<bool, 3> axes);
    void cancelMirror() { m_mirrored = false; }
    // The mirror in force: its axes and centre.
    std::array<bool, 3> mirroredAxes() const {
        return m_mirrored ? m_mirrorAxes : std::array<bool, 3>{};
    }
    const Point3& mirrorCentre() const { return m_mirrorCentre; }
    // factors per axis, none 0.
    void setScaling(const Point3& centre, const Point3& factors);
    void cancelScaling() { m_scaled = false; }
    void setRotation(Plane plane, const Point3& centre, double degrees);
    void cancelRotation() { m_rotated = false; }

    Point3 apply(const Point3& point) const;
    Point3 inverse(const Point3& point) const;
    // True when an arc in plane turns the other way once transformed: an odd
    // number of the plane's axes are mirrored.
    bool reverses(Plane plane) const;

private:
    // Mirror and scaling together, per axis: p * gain + shift.
    double gain(size_t axis) const;
    double shift(size_t axis) const;

    Point3 m_mirrorCentre;
    std::array<bool, 3> m_mirrorAxes{};
    Point3 m_scaleCentre;
    Point3 m_factors{1, 1, 1};
    Plane m_plane = Plane::XY;
    Point3 m_rotationCentre;
    double m_cos = 1;
    double m_sin = 0;
    bool m_mirrored = false;
    bool m_scaled = false;
    bool m_rotated = false;
};
