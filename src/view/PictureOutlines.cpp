#include "view/PictureOutlines.h"

#include "geometry/ViewProjection.h"
#include "program/ToolPath.h"

#include <algorithm>

Outline workpieceCorners(const ViewProjection& projection, int16_t width, int16_t depth) {
    const double w = width;
    const double d = depth;
    return {projection.project(0, 0, 0), projection.project(w, 0, 0), projection.project(w, -d, 0),
            projection.project(0, -d, 0)};
}

Outline maxRectCorners(const ViewProjection& projection, double maxX, double minY, double minZ) {
    return {projection.project(0, 0, minZ), projection.project(0, minY, minZ),
            projection.project(maxX, minY, minZ), projection.project(maxX, 0, minZ)};
}

MaxRectExtent maxRectExtent(const ToolPath& path) {
    MaxRectExtent e;
    for (const PathMove& move : path.moves) {
        e.maxX = std::max(e.maxX, move.end.x);
        e.minY = std::min(e.minY, move.end.y);
        e.minZ = std::min(e.minZ, move.end.z);
    }
    return e;
}

Outline maxRectCorners(const ViewProjection& projection, const ToolPath& path) {
    const MaxRectExtent e = maxRectExtent(path);
    return maxRectCorners(projection, e.maxX, e.minY, e.minZ);
}
