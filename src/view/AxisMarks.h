#pragma once

#include "geometry/PictureBox.h"
#include "geometry/WidePoint.h"

class ViewCanvas;
class ViewProjection;
struct DrawingPalette;

// The axis marks of a view: each axis from -30 to +50 machine units with its
// letter at the end it starts from. A plane view leaves out the axis it
// looks along; the turning view draws the spindle axis as a centre line
// across the canvas instead of the Z mark.
class AxisMarks {
public:
    explicit AxisMarks(const ViewProjection& projection);

    void draw(ViewCanvas& dc, const DrawingPalette& palette) const;
    // The marks' ends, for a fit of a program without moves.
    void includeIn(PictureBox& box) const;

private:
    void drawCentreLine(ViewCanvas& dc, const DrawingPalette& palette) const;

    WidePoint m_ptStart[3];
    WidePoint m_ptEnd[3];
    bool m_bShown[3] = {true, true, true};
    bool m_bCentreLine = false;
};
