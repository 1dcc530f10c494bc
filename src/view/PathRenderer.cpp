#include "view/PathRenderer.h"

#include "geometry/Projector.h"
#include "geometry/ViewProjection.h"
#include "document/CTarvikDoc.h"
#include "view/DrawingPalette.h"
#include "view/LayeredDrawing.h"
#include "view/ViewCanvas.h"

#include <algorithm>

PathRenderer::PathRenderer(const CTarvikDoc& doc, const Projector& projector,
                           const DrawingPalette& palette)
    : m_doc(doc), m_projector(projector), m_palette(palette),
      m_axes(ViewProjection(projector, PlaneView::Iso)) {}

bool PathRenderer::drawPicture(ViewCanvas& dc, const PictureState& state, std::stop_token stop) {
    dc.setRasterOp(ViewCanvas::RasterOp::Copy);
    drawAxes(dc);
    const std::vector<MoveRecord>& moves = m_doc.m_moves;
    if (state.current >= 0 && !moves.empty()) {
        prepareArcs();
        const size_t count = std::min<size_t>(moves.size(), size_t(state.current) + 1);
        tabulateMappingFor(dc, {m_arcs.boxMin(), m_arcs.boxMax()},
                           m_arcs.cachedPoints() + 2 * count);
        drawMovesInOrder(
            dc, count, [this](ViewCanvas& layer, size_t i) { drawRecord(layer, i); }, stop);
    }
    state.drawOutlines(dc, m_palette, outlineOf(m_doc.m_ptCorner));
    return !stop.stop_requested();
}

PictureBox PathRenderer::fitBox(const PictureState& state) {
    prepareArcs();
    PictureBox box{m_arcs.boxMin(), m_arcs.boxMax()};
    if (box.isEmpty())
        m_axes.includeIn(box);
    state.includeOutlines(box, outlineOf(m_doc.m_ptCorner));
    return box;
}

void PathRenderer::drawAxes(ViewCanvas& dc) const {
    m_axes.draw(dc, m_palette);
}

void PathRenderer::drawRecord(ViewCanvas& dc, const MoveRecord& rec) const {
    if (!rec.isArc()) {
        drawLine(dc, rec);
        return;
    }
    drawArc(dc, rec, [&](auto&& visit) { forEachArcPoint(rec, m_projector, visit); });
}

void PathRenderer::drawRecord(ViewCanvas& dc, size_t i) const {
    const MoveRecord& rec = m_doc.m_moves[i];
    if (!rec.isArc()) {
        drawLine(dc, rec);
        return;
    }
    drawArc(dc, rec, [&](auto&& visit) {
        if (!m_arcs.isBuiltFor(m_doc.m_moves) || !m_arcs.visitPoints(i, visit))
            forEachArcPoint(rec, m_projector, visit);
    });
}

void PathRenderer::drawLine(ViewCanvas& dc, const MoveRecord& rec) const {
    if (rec.type != MOVE_RAPID && rec.type != MOVE_LINEAR)
        return;
    dc.selectPen(m_palette.m_penMove[rec.type]);
    dc.moveTo(rec.startPt);
    dc.lineTo(rec.endPt);
}

template <typename VisitPoints>
void PathRenderer::drawArc(ViewCanvas& dc, const MoveRecord& rec, VisitPoints&& visitPoints) const {
    dc.setPixel(rec.centerPt, m_palette.m_crArcCentre);
    dc.selectPen(m_palette.m_penMove[MOVE_LINEAR]);
    dc.chain(visitPoints);
}

void PathRenderer::prepareArcs() {
    if (!m_arcs.isBuiltFor(m_doc.m_moves))
        m_arcs.build(m_doc.m_moves, m_projector);
}
