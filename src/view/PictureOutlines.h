#pragma once

#include "view/PictureState.h"

#include <cstdint>

class ViewProjection;
struct ToolPath;

// The workpiece outline in drawing order: W along +X, D along -Y, at Z = 0.
Outline workpieceCorners(const ViewProjection& projection, int16_t width, int16_t depth);

// The largest cutting rectangle in drawing order at the depth minZ: corners
// (0, 0), (0, minY), (maxX, minY), (maxX, 0), machine units.
Outline maxRectCorners(const ViewProjection& projection, double maxX, double minY, double minZ);

// The largest cutting rectangle of an executed path: max X, min Y and min Z
// over its moves' end points, none past 0.
Outline maxRectCorners(const ViewProjection& projection, const ToolPath& path);
struct MaxRectExtent {
    double maxX = 0;
    double minY = 0;
    double minZ = 0;
};
MaxRectExtent maxRectExtent(const ToolPath& path);
