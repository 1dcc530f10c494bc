#include "view/PickableMoves.h"

#include "ncdata/MoveRecord.h"
#include "program/ToolPath.h"
#include "view/ArcPointCache.h"
#include "view/ToolPathRenderer.h"

#include <algorithm>

PickableMoves::PickableMoves(const std::vector<MoveRecord>* records, const Projector* projector,
                             const ToolPath* path, const ViewProjection& projection, bool byLine)
    : m_records(records), m_projector(projector), m_path(path), m_projection(projection),
      m_byLine(byLine) {}

PickableMoves PickableMoves::ofRecords(const std::vector<MoveRecord>& records,
                                       const Projector& projector) {
    return {&records, &projector, nullptr, ViewProjection(projector, PlaneView::Iso), false};
}

PickableMoves PickableMoves::ofPath(const ToolPath& path, const ViewProjection& projection,
                                    bool byLine) {
    return {nullptr, nullptr, &path, projection, byLine};
}

size_t PickableMoves::count() const {
    return m_records ? m_records->size() : m_path->moves.size();
}

void PickableMoves::chainOf(size_t item, std::vector<WidePoint>& out) const {
    if (m_path) {
        ToolPathRenderer::appendMovePoints(m_path->moves[item], m_projection, out);
        return;
    }
    const MoveRecord& rec = (*m_records)[item];
    if (rec.isArc()) {
        forEachArcPoint(rec, *m_projector, [&out](WidePoint p) { out.push_back(p); });
    } else if (rec.type == MOVE_RAPID || rec.type == MOVE_LINEAR) {
        out.push_back(rec.startPt);
        out.push_back(rec.endPt);
    }
}

int PickableMoves::documentMove(size_t item) const {
    return m_byLine ? m_path->moves[item].line : static_cast<int>(item);
}

size_t PickableMoves::itemsUpTo(int move) const {
    if (move < 0)
        return 0;
    if (!m_byLine)
        return std::min(count(), static_cast<size_t>(move) + 1);
    const std::vector<PathMove>& moves = m_path->moves;
    return static_cast<size_t>(
        std::partition_point(moves.begin(), moves.end(),
                             [&](const PathMove& m) { return m.line <= move; }) -
        moves.begin());
}

size_t PickableMoves::shownItems(int current) const {
    return itemsUpTo(current);
}

std::pair<size_t, size_t> PickableMoves::itemsOf(int move) const {
    return {itemsUpTo(move - 1), itemsUpTo(move)};
}

std::optional<WidePoint> PickableMoves::endOf(int move) const {
    const auto [first, last] = itemsOf(move);
    std::vector<WidePoint> chain;
    for (size_t item = last; item > first && chain.empty(); --item)
        chainOf(item - 1, chain);
    if (chain.empty())
        return std::nullopt;
    return chain.back();
}
