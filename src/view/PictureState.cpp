#include "view/PictureState.h"

#include "view/DrawingPalette.h"
#include "view/ViewCanvas.h"

Outline outlineOf(const std::array<PicturePoint, 4>& corners) {
    return {corners[0], corners[1], corners[2], corners[3]};
}

void PictureState::drawOutlines(ViewCanvas& dc, const DrawingPalette& palette,
                                const Outline& maxRect) const {
    if (showMaxRect) {
        dc.selectPen(palette.m_penMaxRect);
        dc.polygon(maxRect);
    }
    if (showWorkpiece) {
        dc.selectPen(palette.m_penWorkpiece);
        dc.polygon(workpiece);
    }
}

void PictureState::includeOutlines(PictureBox& box, const Outline& maxRect) const {
    if (showMaxRect)
        for (const WidePoint& p : maxRect)
            box.include(p);
    if (showWorkpiece)
        for (const WidePoint& p : workpiece)
            box.include(p);
}
