#include "view/PathRenderer.h"

#include "geometry/Projector.h"
#include "model/CTarvikDoc.h"
#include "view/DrawingPalette.h"
#include "view/ViewCanvas.h"

#include <QString>

#include <functional>

namespace {

constexpr QRgb kArcCentre = qRgb(255, 255, 0);
const char* const kAxisLetters[3] = {"X", "Y", "Z"};

} // namespace

PathRenderer::PathRenderer(const CTarvikDoc& doc, const Projector& projector,
                           const DrawingPalette& palette)
    : m_doc(doc), m_projector(projector), m_palette(palette) {
    m_ptAxisStart[0] = projector.Project(-30, 0, 0);
    m_ptAxisEnd[0] = projector.Project(50, 0, 0);
    m_ptAxisStart[1] = projector.Project(0, 50, 0);
    m_ptAxisEnd[1] = projector.Project(0, -30, 0);
    m_ptAxisStart[2] = projector.Project(0, 0, 50);
    m_ptAxisEnd[2] = projector.Project(0, 0, -30);
}

void PathRenderer::drawPicture(ViewCanvas& dc, const PictureState& state) {
    dc.setRasterOp(ViewCanvas::RasterOp::Copy);
    drawAxes(dc);
    const std::vector<MoveRecord>& moves = m_doc.m_moves;
    if (state.current >= 0 && !moves.empty())
        prepareArcs();
    for (size_t i = 0; i < moves.size() && static_cast<ptrdiff_t>(i) <= state.current; ++i)
        drawMove(dc, moves[i]);
    if (state.showMaxRect) {
        dc.selectPen(m_palette.m_penMaxRect);
        dc.polygon(m_doc.m_ptCorner);
    }
    if (state.showWorkpiece) {
        dc.selectPen(m_palette.m_penWorkpiece);
        dc.polygon(state.workpiece);
    }
}

void PathRenderer::drawAxes(ViewCanvas& dc) {
    for (int i = 0; i < 3; ++i) {
        dc.selectPen(m_palette.m_penAxis[i]);
        dc.moveTo(m_ptAxisStart[i]);
        dc.lineTo(m_ptAxisEnd[i]);
        dc.textBottomCentre(m_ptAxisStart[i], QString::fromLatin1(kAxisLetters[i]),
                            m_palette.m_crAxis[i]);
    }
}

void PathRenderer::drawMove(ViewCanvas& dc, const MoveRecord& rec) {
    switch (rec.type) {
    case MOVE_RAPID:
    case MOVE_LINEAR:
        dc.selectPen(m_palette.m_penMove[rec.type]);
        dc.moveTo(rec.startPt);
        dc.lineTo(rec.endPt);
        break;
    case MOVE_ARC_CW:
    case MOVE_ARC_CCW:
        drawArc(dc, rec);
        break;
    default:
        break;
    }
}

void PathRenderer::drawArc(ViewCanvas& dc, const MoveRecord& rec) {
    dc.setPixel(rec.centerPt, kArcCentre);
    dc.selectPen(m_palette.m_penMove[MOVE_LINEAR]);
    const ptrdiff_t index = indexOf(rec);
    const std::span<const PicturePoint> cached =
        index >= 0 ? m_arcs.points(static_cast<size_t>(index)) : std::span<const PicturePoint>{};
    if (!cached.empty()) {
        dc.moveTo(cached.front());
        for (const PicturePoint& p : cached.subspan(1))
            dc.lineTo(p);
        return;
    }
    bool first = true;
    forEachArcPoint(rec, m_projector, [&](PicturePoint p) {
        if (first)
            dc.moveTo(p);
        else
            dc.lineTo(p);
        first = false;
    });
}

ptrdiff_t PathRenderer::indexOf(const MoveRecord& rec) const {
    const std::vector<MoveRecord>& moves = m_doc.m_moves;
    if (moves.empty() || !m_arcs.isBuiltFor(moves))
        return -1;
    const std::less<const MoveRecord*> before;
    if (before(&rec, moves.data()) || !before(&rec, moves.data() + moves.size()))
        return -1;
    return &rec - moves.data();
}

void PathRenderer::prepareArcs() {
    if (!m_arcs.isBuiltFor(m_doc.m_moves))
        m_arcs.build(m_doc.m_moves, m_projector);
}

std::array<PicturePoint, 4> PathRenderer::workpieceCorners(const Projector& projector,
                                                           int16_t width, int16_t depth) {
    const double w = width;
    const double d = depth;
    return {projector.Project(0, 0, 0), projector.Project(w, 0, 0), projector.Project(w, -d, 0),
            projector.Project(0, -d, 0)};
}
