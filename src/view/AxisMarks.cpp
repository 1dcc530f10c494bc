#include "view/AxisMarks.h"

#include "geometry/ViewProjection.h"
#include "view/DrawingPalette.h"
#include "view/ViewCanvas.h"

#include <QString>

#include <algorithm>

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
    case PlaneView::Turning:
        return 1;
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
    m_bCentreLine = projection.view() == PlaneView::Turning;
}

// The spindle axis across the whole canvas, dash-dot, with the Z mark's letter.
void AxisMarks::drawCentreLine(ViewCanvas& dc, const DrawingPalette& palette) const {
    const ViewMapping& mapping = dc.mapping();
    const int64_t left = mapping.toPicture(-1, 0).x;
    const int64_t right = mapping.toPicture(int64_t{mapping.clientX} + 1, 0).x;
    dc.selectPen(palette.m_penSpindle);
    dc.moveTo({std::min(left, right), 0});
    dc.lineTo({std::max(left, right), 0});
    dc.textBottomCentre(m_ptStart[2], QStringLiteral("Z"), palette.m_crAxis[2]);
}

void AxisMarks::draw(ViewCanvas& dc, const DrawingPalette& palette) const {
    for (int i = 0; i < 3; ++i) {
        if (!m_bShown[i])
            continue;
        if (i == 2 && m_bCentreLine) {
            drawCentreLine(dc, palette);
            continue;
        }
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
