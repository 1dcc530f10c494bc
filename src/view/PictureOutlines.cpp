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

Outline maxRectCorners(const ViewProjection& projection, const ToolPath& path) {
    double maxX = 0, minY = 0, minZ = 0;
    for (const PathMove& move : path.moves) {
        maxX = std::max(maxX, move.end.x);
        minY = std::min(minY, move.end.y);
        minZ = std::min(minZ, move.end.z);
    }
    return maxRectCorners(projection, maxX, minY, minZ);
}
