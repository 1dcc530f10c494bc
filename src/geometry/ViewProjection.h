#pragma once

#include "geometry/OrbitCamera.h"
#include "geometry/Projector.h"
#include "geometry/WidePoint.h"

#include <cmath>

// Which way the picture looks at the machine.
enum class PlaneView {
    Iso,   // 等角: the axonometric picture
    Top,   // 上面: seen from +Z, X right, Y up
    Front, // 正面: seen from -Y, X right, Z up
    Side,  // 側面: seen from +X, Y right, Z up
    Free,  // 3D: seen from any direction, Z up the picture
    Turning, // 旋盤: a lathe's ZX plane, Z right, X (the radius) up
};

// The picture unit of the axonometric view: NC data keeps the Projector's
// whole machine units and its records' pixels; every other picture is fine.
enum class PictureUnit { Millimetre, Fine };

// Machine points to picture points for one view. The axonometric view in
// whole units is the application's Projector itself, unchanged. Every other
// picture uses a finer unit, kFineUnitsPerMm to the machine unit, so that
// details below a millimetre keep their shape when zoomed to fill the
// client; it rounds to the nearest unit in 64 bits, reaching far beyond any
// machine (saturating at kMaxFineUnits, NaN giving 0). Plane views drop the
// axis they look along.
// Picture y grows downward, so "up" is negative y.
class ViewProjection {
public:
    static constexpr int kFineUnitsPerMm = 10000;
    // About 1e11 m: differences of differences of such points still fit
    // in 64 bits.
    static constexpr int64_t kMaxFineUnits = int64_t{1} << 60;

    // iso must outlive the projection. isoUnit matters in the axonometric
    // view only: the plane views are always fine.
    ViewProjection(const Projector& iso, PlaneView view,
                   PictureUnit isoUnit = PictureUnit::Millimetre);
    // The free view's orthographic picture from direction.
    ViewProjection(const Projector& iso, OrbitDirection direction);

    PlaneView view() const { return m_view; }
    // Picture units per machine unit.
    int unitsPerMm() const { return m_fine ? kFineUnitsPerMm : 1; }

    // Inline: every point of every repaint comes here.
    WidePoint project(double x, double y, double z) const {
        switch (m_view) {
        case PlaneView::Top:
            return {pictureUnits(x), pictureUnits(-y)};
        case PlaneView::Front:
            return {pictureUnits(x), pictureUnits(-z)};
        case PlaneView::Side:
            return {pictureUnits(y), pictureUnits(-z)};
        case PlaneView::Free:
            return {pictureUnits(x * m_right.x + y * m_right.y),
                    pictureUnits(-(x * m_up.x + y * m_up.y + z * m_up.z))};
        case PlaneView::Turning:
            return {pictureUnits(z), pictureUnits(-x)};
        case PlaneView::Iso:
            break;
        }
        if (!m_fine)
            return m_iso->Project(x, y, z);
        double px, py;
        m_iso->projectExact(x, y, z, px, py);
        return {pictureUnits(px), pictureUnits(py)};
    }

private:
    // Rounded half away from zero by adding a half and truncating: the
    // library's round is a call.
    static int64_t pictureUnits(double mm) {
        constexpr double kMax = static_cast<double>(kMaxFineUnits);
        const double v = mm * kFineUnitsPerMm;
        if (std::isnan(v))
            return 0;
        if (v >= kMax)
            return kMaxFineUnits;
        if (v <= -kMax)
            return -kMaxFineUnits;
        return static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5);
    }

    const Projector* m_iso;
    PlaneView m_view;
    bool m_fine;
    // The free view's screen axes in machine space.
    Vector3 m_right;
    Vector3 m_up;
};
