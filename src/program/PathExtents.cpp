#include "program/PathExtents.h"

#include <algorithm>

void PathExtents::include(const Point3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void PathExtents::include(const ArcExtremes& extremes) {
    for (int i = 0; i < extremes.count; ++i)
        include(extremes.points[i]);
}

void PathExtents::include(const PathMove& move) {
    include(move.end);
    if (move.kind == MoveKind::Arc)
        include(PathArc(move).extremes());
}

Point3 PathExtents::size() const {
    return {max.x - min.x, max.y - min.y, max.z - min.z};
}

std::optional<PathExtents> extentsOf(const ToolPath& path) {
    if (path.moves.empty())
        return std::nullopt;
    PathExtents box;
    for (const PathMove& move : path.moves)
        box.include(move);
    return box;
}
