#include "view/AxisMarks.h"

#include "geometry/ViewProjection.h"
#include "view/DrawingPalette.h"
#include "view/ViewCanvas.h"

#include <QString>

namespace {

const char* const kAxisLetters[3] = {"X", "Y", "Z"};

// The axis a view looks along, which it does not draw; -1 none.
int hiddenAxis(PlaneView view) {
    switch (view) {
    case PlaneView::Top:
        return 2;
    case PlaneView::Front:
        return 1;
    case PlaneView::Side:
        return 0;
    case PlaneView::Iso:
    case PlaneView::Free:
        break;
    }
    return -1;
}

} // namespace

AxisMarks::AxisMarks(const ViewProjection& projection) {
    m_ptStart[0] = projection.project(-30, 0, 0);
    m_ptEnd[0] = projection.project(50, 0, 0);
    m_ptStart[1] = projection.project(0, 50, 0);
    m_ptEnd[1] = projection.project(0, -30, 0);
    m_ptStart[2] = projection.project(0, 0, 50);
    m_ptEnd[2] = projection.project(0, 0, -30);
    if (const int hidden = hiddenAxis(projection.view()); hidden >= 0)
        m_bShown[hidden] = false;
}

void AxisMarks::draw(ViewCanvas& dc, const DrawingPalette& palette) const {
    for (int i = 0; i < 3; ++i) {
        if (!m_bShown[i])
            continue;
        dc.selectPen(palette.m_penAxis[i]);
        dc.moveTo(m_ptStart[i]);
        dc.lineTo(m_ptEnd[i]);
        dc.textBottomCentre(m_ptStart[i], QString::fromLatin1(kAxisLetters[i]),
                            palette.m_crAxis[i]);
    }
}

void AxisMarks::includeIn(PictureBox& box) const {
    for (int i = 0; i < 3; ++i) {
        if (!m_bShown[i])
            continue;
        box.include(m_ptStart[i]);
        box.include(m_ptEnd[i]);
    }
}
