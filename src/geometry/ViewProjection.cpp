#include "geometry/ViewProjection.h"

ViewProjection::ViewProjection(const Projector& iso, PlaneView view, PictureUnit isoUnit)
    : m_iso(&iso), m_view(view), m_fine(view != PlaneView::Iso || isoUnit == PictureUnit::Fine) {}

ViewProjection::ViewProjection(const Projector& iso, OrbitDirection direction)
    : m_iso(&iso), m_view(PlaneView::Free), m_fine(true) {
    OrbitCamera camera;
    camera.setDirection(direction);
    m_right = camera.right();
    m_up = camera.up();
}
