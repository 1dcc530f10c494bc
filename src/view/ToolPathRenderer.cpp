#include "view/ToolPathRenderer.h"

#include "geometry/ParallelRuns.h"
#include "ncdata/MoveRecord.h"
#include "program/ArcGeometry.h"
#include "view/DrawingPalette.h"
#include "view/LayeredDrawing.h"
#include "view/ViewCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>

namespace {

// How many moves a thread boxes between two looks at the stop request.
constexpr size_t kMovesPerStopCheck = 4096;
constexpr double kChordAngle = std::numbers::pi / 180;
// An arc of a thousand turns is drawn with longer chords rather than
// holding the drawing for millions of them.
constexpr double kMaxChords = 360.0 * 1000;

WidePoint projected(const ViewProjection& projection, const Point3& p) {
    return projection.project(p.x, p.y, p.z);
}

// How many chords an arc of the sweep given is drawn with. Coordinates that
// overflowed to infinity leave no angle: one chord.
double chordsOf(double sweep) {
    return std::isfinite(sweep)
               ? std::clamp(std::ceil(std::fabs(sweep) / kChordAngle), 1.0, kMaxChords)
               : 1.0;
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
    const double chords = chordsOf(sweep);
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

// The bytes the chord points of some moves take at most.
size_t boundOfChordBytes(std::span<const PathMove> moves) {
    size_t bytes = 0;
    for (const PathMove& move : moves)
        if (move.kind == MoveKind::Arc)
            bytes += ChordPointCache::boundOfArcBytes(size_t(chordsOf(sweepOf(move).sweep)) + 1);
    return bytes;
}

// The drawn points of a run of moves, boxed and counted, the arcs' kept in
// points within budget bytes; ends early once stop is requested. Works on
// its own copies: other threads write next to where the results go.
void preparePoints(std::span<const PathMove> moves, const ViewProjection& projection, size_t budget,
                   ToolPathRenderer::Points& result, ChordPointCache::Run& kept,
                   const std::stop_token& stop) {
    ToolPathRenderer::Points span;
    ChordPointCache::Run points(moves.size(), boundOfChordBytes(moves), budget);
    for (size_t i = 0; i < moves.size(); ++i) {
        if (i % kMovesPerStopCheck == 0 && stop.stop_requested())
            break;
        const bool arc = moves[i].kind == MoveKind::Arc;
        points.startMove();
        visitMovePoints(moves[i], projection, [&](WidePoint p) {
            span.box.include(p);
            ++span.count;
            if (arc)
                points.addPoint(p);
        });
    }
    points.finish();
    result = span;
    kept = std::move(points);
}

} // namespace

ToolPathRenderer::ToolPathRenderer(const ToolPath& path, const ViewProjection& projection,
                                   const DrawingPalette& palette, const Outline& maxRect)
    : m_path(path), m_projection(projection), m_palette(palette), m_axes(projection),
      m_maxRect(maxRect) {}

// The points are found in runs of moves, one thread each.
bool ToolPathRenderer::prepare(const std::stop_token& stop) {
    if (m_points)
        return true;
    const std::vector<PathMove>& moves = m_path.moves;
    const unsigned threads = pointThreadsFor(moves.size());
    const size_t perThread = std::max<size_t>(1, (moves.size() + threads - 1) / threads);
    const auto runOf = [&](unsigned t) {
        const size_t first = std::min(moves.size(), t * perThread);
        return std::span<const PathMove>(moves.data() + first,
                                         std::min(moves.size() - first, perThread));
    };
    std::vector<Points> spans(threads);
    std::vector<ChordPointCache::Run> runs(threads);
    runInParallel(threads, [&](unsigned t) {
        preparePoints(runOf(t), m_projection, ChordPointCache::budgetFor(moves.size()) / threads,
                      spans[t], runs[t], stop);
    });
    if (stop.stop_requested())
        return false;
    Points all;
    for (const Points& span : spans) {
        all.box.include(span.box);
        all.count += span.count;
    }
    auto chords = std::make_shared<ChordPointCache>();
    chords->adopt(std::move(runs), perThread, moves.size());
    all.chords = std::move(chords);
    m_points = std::move(all);
    return true;
}

bool ToolPathRenderer::sectionShown() const {
    return m_section && m_projection.view() == PlaneView::Turning;
}

void ToolPathRenderer::drawMove(ViewCanvas& dc, size_t i) const {
    drawMove(dc, i, false);
    if (sectionShown())
        drawMove(dc, i, true);
}

// The turning view's picture y is minus X: the mirror below the axis negates it.
void ToolPathRenderer::drawMove(ViewCanvas& dc, size_t i, bool mirrored) const {
    const auto shown = [mirrored](WidePoint p) { return mirrored ? WidePoint{p.x, -p.y} : p; };
    const PathMove& move = m_path.moves[i];
    if (move.kind == MoveKind::Arc) {
        dc.setPixel(shown(projected(m_projection, move.centre)), m_palette.m_crArcCentre);
        dc.selectPen(m_palette.m_penMove[MOVE_LINEAR]);
    } else {
        dc.selectPen(m_palette.m_penMove[move.kind == MoveKind::Rapid ? MOVE_RAPID : MOVE_LINEAR]);
    }
    dc.chain([&](auto&& visit) {
        const auto visitShown = [&](WidePoint p) { visit(shown(p)); };
        if (!m_points || !m_points->chords || !m_points->chords->visitPoints(i, visitShown))
            visitMovePoints(move, m_projection, visitShown);
    });
}

void ToolPathRenderer::appendMovePoints(const PathMove& move, const ViewProjection& projection,
                                        std::vector<WidePoint>& out) {
    visitMovePoints(move, projection, [&out](WidePoint p) { out.push_back(p); });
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
    if (sectionShown() && !box.isEmpty())
        box.include(PictureBox{{box.min.x, -box.max.y}, {box.max.x, -box.min.y}});
    if (box.isEmpty())
        m_axes.includeIn(box);
    state.includeOutlines(box, m_maxRect);
    return box;
}
