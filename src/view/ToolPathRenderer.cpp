#include "view/ToolPathRenderer.h"

#include "program/ArcGeometry.h"
#include "ncdata/MoveRecord.h"
#include "view/ArcChords.h"
#include "view/DrawingPalette.h"
#include "view/LayeredDrawing.h"
#include "view/ViewCanvas.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

namespace {

// How many moves a thread boxes between two looks at the stop request.
constexpr size_t kMovesPerStopCheck = 4096;

PicturePoint projected(const ViewProjection& projection, const Point3& p) {
    return projection.project(p.x, p.y, p.z);
}

template <typename Visit>
void visitArcPoints(const PathMove& arc, const ViewProjection& projection, Visit&& visit) {
    visitArcChordPoints(arc, [&](const Point3& p) { visit(projected(projection, p)); });
}

// Visits the drawn points of one move: a line's two ends, an arc's chords.
template <typename Visit>
void visitMovePoints(const PathMove& move, const ViewProjection& projection, Visit&& visit) {
    if (move.kind == MoveKind::Arc) {
        visitArcPoints(move, projection, visit);
        return;
    }
    visit(projected(projection, move.start));
    visit(projected(projection, move.end));
}

// The drawn points of moves [first, end); ends early once stop is requested.
ToolPathRenderer::Points pointsOf(const std::vector<PathMove>& moves, size_t first, size_t end,
                                  const ViewProjection& projection, const std::stop_token& stop) {
    ToolPathRenderer::Points span;
    for (size_t i = first; i < end; ++i) {
        if ((i - first) % kMovesPerStopCheck == 0 && stop.stop_requested())
            break;
        visitMovePoints(moves[i], projection, [&span](PicturePoint p) {
            span.box.include(p);
            ++span.count;
        });
    }
    return span;
}

} // namespace

ToolPathRenderer::ToolPathRenderer(const ToolPath& path, const ViewProjection& projection,
                                   const DrawingPalette& palette, const Outline& maxRect)
    : m_path(path), m_projection(projection), m_palette(palette), m_axes(projection),
      m_maxRect(maxRect) {}

// The points are counted and boxed in runs, one thread each; a thread that
// cannot start leaves its run to this one.
bool ToolPathRenderer::prepare(const std::stop_token& stop) {
    if (m_points)
        return true;
    const std::vector<PathMove>& moves = m_path.moves;
    const unsigned threads = pointThreadsFor(moves.size());
    const size_t perThread = (moves.size() + threads - 1) / threads;
    std::vector<Points> spans(threads);
    std::vector<bool> started(threads, false);
    const auto spanOfRun = [&](unsigned t) {
        spans[t] = pointsOf(moves, std::min(moves.size(), t * perThread),
                            std::min(moves.size(), (t + 1) * perThread), m_projection, stop);
    };
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 1; t < threads; ++t) {
            try {
                workers.emplace_back(spanOfRun, t);
                started[t] = true;
            } catch (const std::system_error&) {
                break;
            }
        }
        for (unsigned t = 0; t < threads; ++t)
            if (!started[t])
                spanOfRun(t);
    } // joins
    if (stop.stop_requested())
        return false;
    Points all;
    for (const Points& span : spans) {
        all.box.include(span.box);
        all.count += span.count;
    }
    m_points = all;
    return true;
}

void ToolPathRenderer::drawMove(ViewCanvas& dc, size_t i) const {
    const PathMove& move = m_path.moves[i];
    if (move.kind == MoveKind::Arc) {
        dc.setPixel(projected(m_projection, move.centre), m_palette.m_crArcCentre);
        dc.selectPen(m_palette.m_penMove[MOVE_LINEAR]);
    } else {
        dc.selectPen(m_palette.m_penMove[move.kind == MoveKind::Rapid ? MOVE_RAPID : MOVE_LINEAR]);
    }
    dc.chain([&](auto&& visit) { visitMovePoints(move, m_projection, visit); });
}

void ToolPathRenderer::drawAxes(ViewCanvas& dc) const {
    m_axes.draw(dc, m_palette);
}

bool ToolPathRenderer::drawPicture(ViewCanvas& dc, const PictureState& state,
                                   std::stop_token stop) {
    dc.setRasterOp(ViewCanvas::RasterOp::Copy);
    drawAxes(dc);
    const size_t moves = m_path.moves.size();
    if (state.current >= 0 && moves > 0 && prepare(stop)) {
        const size_t count = std::min<size_t>(moves, size_t(state.current) + 1);
        tabulateMappingFor(dc, m_points->box, m_points->count);
        drawMovesInOrder(
            dc, count, [this](ViewCanvas& layer, size_t i) { drawMove(layer, i); }, stop);
    }
    state.drawOutlines(dc, m_palette, m_maxRect);
    return !stop.stop_requested();
}

PictureBox ToolPathRenderer::fitBox(const PictureState& state) {
    prepare();
    PictureBox box = m_points->box;
    if (box.isEmpty())
        m_axes.includeIn(box);
    state.includeOutlines(box, m_maxRect);
    return box;
}
