#include "view/ToolPathRenderer.h"

#include "ncdata/MoveRecord.h"
#include "program/ArcGeometry.h"
#include "program/ParallelRuns.h"
#include "view/DrawingPalette.h"
#include "view/LayeredDrawing.h"
#include "view/ViewCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// How many moves a thread boxes between two looks at the stop request.
constexpr size_t kMovesPerStopCheck = 4096;
constexpr double kChordAngle = std::numbers::pi / 180;
// An arc of a thousand turns is drawn with longer chords rather than
// holding the drawing for millions of them.
constexpr double kMaxChords = 360.0 * 1000;

PicturePoint projected(const ViewProjection& projection, const Point3& p) {
    return projection.project(p.x, p.y, p.z);
}

// The points of an arc's chords from its start to its end: the radius in
// the plane and the height along the normal change evenly with the angle,
// so helices climb and spirals widen along the way. The chords' directions
// turn by a fixed rotation rather than by a sine and cosine each.
template <typename Visit>
void visitArcPoints(const PathMove& arc, const ViewProjection& projection, Visit&& visit) {
    const PlaneAxes a = axesOf(arc.plane);
    const auto [a0, sweep] = sweepOf(arc);
    const double r0 =
        std::hypot(arc.start.*a.u - arc.centre.*a.u, arc.start.*a.v - arc.centre.*a.v);
    const double r1 = std::hypot(arc.end.*a.u - arc.centre.*a.u, arc.end.*a.v - arc.centre.*a.v);
    const double n0 = arc.start.*a.n;
    const double n1 = arc.end.*a.n;
    // Coordinates that overflowed to infinity leave no angle: one chord.
    const double chords =
        std::isfinite(sweep)
            ? std::clamp(std::ceil(std::fabs(sweep) / kChordAngle), 1.0, kMaxChords)
            : 1.0;
    const int count = static_cast<int>(chords);
    const double stepCos = std::cos(sweep / chords);
    const double stepSin = std::sin(sweep / chords);
    double c = std::cos(a0);
    double s = std::sin(a0);
    visit(projected(projection, arc.start));
    for (int k = 1; k < count; ++k) {
        const double turned = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = turned;
        const double t = k / chords;
        const double r = r0 + (r1 - r0) * t;
        Point3 p = arc.centre;
        p.*a.u = arc.centre.*a.u + r * c;
        p.*a.v = arc.centre.*a.v + r * s;
        p.*a.n = n0 + (n1 - n0) * t;
        visit(projected(projection, p));
    }
    visit(projected(projection, arc.end));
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

// The points are counted and boxed in runs, one thread each.
bool ToolPathRenderer::prepare(const std::stop_token& stop) {
    if (m_points)
        return true;
    const std::vector<PathMove>& moves = m_path.moves;
    const unsigned threads = pointThreadsFor(moves.size());
    const size_t perThread = (moves.size() + threads - 1) / threads;
    std::vector<Points> spans(threads);
    runInParallel(threads, [&](unsigned t) {
        spans[t] = pointsOf(moves, std::min(moves.size(), t * perThread),
                            std::min(moves.size(), (t + 1) * perThread), m_projection, stop);
    });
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
    drawPathMove(dc, m_path.moves[i]);
}

void ToolPathRenderer::drawPathMove(ViewCanvas& dc, const PathMove& move) const {
    if (move.kind == MoveKind::Arc)
        dc.setPixel(projected(m_projection, move.centre), m_palette.m_crArcCentre);
    if (move.comp != CompSide::None)
        dc.selectPen(m_palette.m_penToolCentre);
    else
        dc.selectPen(m_palette.m_penMove[move.kind == MoveKind::Rapid ? MOVE_RAPID : MOVE_LINEAR]);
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
        // The programmed moves first, the tool's centre over them.
        for (const ProgrammedMove& programmed : m_path.programmed) {
            if (programmed.shownFrom > state.current)
                break;
            drawPathMove(dc, programmed.move);
        }
        const bool centre = state.showToolCentre;
        drawMovesInOrder(
            dc, count,
            [this, centre](ViewCanvas& layer, size_t i) {
                if (centre || m_path.moves[i].comp == CompSide::None)
                    drawMove(layer, i);
            },
            stop);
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
