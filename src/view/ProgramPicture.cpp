#include "view/ProgramPicture.h"

#include "document/CTarvikDoc.h"
#include "document/NcdToolPath.h"
#include "view/PictureOutlines.h"

#include <algorithm>

ProgramPicture::ProgramPicture(const CTarvikDoc& doc, const Projector& projector,
                               const DrawingPalette& palette)
    : m_doc(doc), m_projector(projector), m_palette(palette), m_records(doc, projector, palette),
      m_projection(projector, PlaneView::Iso) {
    setView(PlaneView::Iso);
}

void ProgramPicture::setView(PlaneView view) {
    const bool ncData = m_doc.m_dialect == Dialect::NcData;
    setProjection(
        ViewProjection(m_projector, view, ncData ? PictureUnit::Millimetre : PictureUnit::Fine));
}

void ProgramPicture::setFreeView(OrbitDirection direction) {
    setProjection(ViewProjection(m_projector, direction));
}

void ProgramPicture::setProjection(const ViewProjection& projection) {
    const bool ncData = m_doc.m_dialect == Dialect::NcData;
    const PlaneView view = projection.view();
    m_projection = projection;
    m_pathRenderer.reset();
    if (!ncData) {
        m_pathRenderer = std::make_unique<ToolPathRenderer>(
            m_doc.m_path, m_projection, m_palette, maxRectCorners(m_projection, m_doc.m_path));
    } else if (view != PlaneView::Iso) {
        if (!m_recordsPath)
            m_recordsPath = toolPathOfRecords(m_doc);
        m_pathRenderer = std::make_unique<ToolPathRenderer>(
            *m_recordsPath, m_projection, m_palette,
            maxRectCorners(m_projection, m_doc.m_dMaxX, m_doc.m_dMinY, m_doc.m_dMinZ));
    }
    if (m_pathRenderer)
        m_pathRenderer->setSection(m_section);
}

void ProgramPicture::setSection(bool shown) {
    m_section = shown;
    if (m_pathRenderer)
        m_pathRenderer->setSection(shown);
}

// NC data's path holds a move for each record of a motion type, numbered by
// its record: records 0 to current made the moves up to the last of them. A
// standard program's moves are its path's own.
PictureState ProgramPicture::onPath(const PictureState& state) const {
    if (!m_recordsPath)
        return state;
    const std::vector<PathMove>& moves = m_recordsPath->moves;
    const auto after = std::partition_point(
        moves.begin(), moves.end(), [&](const PathMove& m) { return m.line <= state.current; });
    PictureState path = state;
    path.current = static_cast<int>(after - moves.begin()) - 1;
    return path;
}

bool ProgramPicture::drawPicture(ViewCanvas& dc, const PictureState& state, std::stop_token stop) {
    if (m_pathRenderer)
        return m_pathRenderer->drawPicture(dc, onPath(state), std::move(stop));
    return m_records.drawPicture(dc, state, std::move(stop));
}

void ProgramPicture::DrawMove(ViewCanvas& dc, int index) {
    if (!m_pathRenderer) {
        m_records.drawRecord(dc, static_cast<size_t>(index));
        return;
    }
    m_pathRenderer->prepare();
    if (!m_recordsPath) {
        m_pathRenderer->drawMove(dc, static_cast<size_t>(index));
        return;
    }
    // The record's own move, if it made one.
    const std::vector<PathMove>& moves = m_recordsPath->moves;
    const auto it = std::partition_point(moves.begin(), moves.end(),
                                         [&](const PathMove& m) { return m.line < index; });
    if (it != moves.end() && it->line == index)
        m_pathRenderer->drawMove(dc, static_cast<size_t>(it - moves.begin()));
}

PictureBox ProgramPicture::fitBox(const PictureState& state) {
    return m_pathRenderer ? m_pathRenderer->fitBox(state) : m_records.fitBox(state);
}

void ProgramPicture::prepare() {
    if (m_pathRenderer)
        m_pathRenderer->prepare();
    else
        m_records.prepareArcs();
}

void ProgramPicture::adoptPrepared(Prepared prepared) {
    m_records.adoptArcs(std::move(prepared.arcs));
    if (m_pathRenderer && prepared.pathPoints && prepared.view == view())
        m_pathRenderer->adoptPoints(*prepared.pathPoints);
}

ProgramPicture::Prepared ProgramPicture::takePrepared() {
    Prepared prepared{m_records.takeArcs(), view(), {}};
    if (m_pathRenderer)
        prepared.pathPoints = m_pathRenderer->preparedPoints();
    return prepared;
}

PickableMoves ProgramPicture::pickable() const {
    if (!m_pathRenderer)
        return PickableMoves::ofRecords(m_doc.m_moves, m_projector);
    if (m_doc.m_dialect != Dialect::NcData)
        return PickableMoves::ofPath(m_doc.m_path, m_projection, false);
    return PickableMoves::ofPath(*m_recordsPath, m_projection, true);
}

const PathMove* ProgramPicture::pathMoveOf(int move) {
    if (move < 0 || move >= m_doc.moveCount())
        return nullptr;
    if (m_doc.m_dialect != Dialect::NcData)
        return &m_doc.m_path.moves[static_cast<size_t>(move)];
    if (!m_recordsPath)
        m_recordsPath = toolPathOfRecords(m_doc);
    const std::vector<PathMove>& moves = m_recordsPath->moves;
    const auto it = std::partition_point(moves.begin(), moves.end(),
                                         [&](const PathMove& m) { return m.line < move; });
    return it != moves.end() && it->line == move ? &*it : nullptr;
}

Outline ProgramPicture::workpieceCorners(int16_t width, int16_t depth) const {
    return ::workpieceCorners(m_projection, width, depth);
}
