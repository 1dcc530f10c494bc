#include "view/ViewNavigation.h"

#include "view/ViewFit.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

std::optional<int64_t> scrolledPosition(ScrollCode code, int64_t p, int thumb,
                                        const ScrollAxis& axis) {
    const int64_t lowest = std::min<int64_t>(p, 0);
    const int64_t highest = std::max<int64_t>(p, axis.maximum);
    switch (code) {
    case ScrollCode::LineUp:
        return std::clamp(p - kLineStep, lowest, highest);
    case ScrollCode::LineDown:
        return std::clamp(p + kLineStep, lowest, highest);
    case ScrollCode::PageUp:
        return std::clamp(p - kPageStep, lowest, highest);
    case ScrollCode::PageDown:
        return std::clamp(p + kPageStep, lowest, highest);
    case ScrollCode::ThumbPosition:
        return thumb;
    default:
        return std::nullopt;
    }
}

ViewMapping zoomedInto(const ViewMapping& mapping, TrackRect rc) {
    PictureBox box;
    box.include(PicturePoint{rc.left, rc.top});
    box.include(PicturePoint{rc.right, rc.bottom});
    if (box.min == box.max)
        return mapping;
    return mappingShowing(box, mapping.clientX, mapping.clientY);
}

Origin movedBy(Origin origin, PixelOffset offset) {
    return {saturateToInt32(origin.x + offset.dx), saturateToInt32(origin.y + offset.dy)};
}

bool isClick(PixelOffset pressToRelease) {
    const int64_t dx = pressToRelease.dx;
    const int64_t dy = pressToRelease.dy;
    if (std::abs(dx) > kClickDistance || std::abs(dy) > kClickDistance)
        return false;
    return dx * dx + dy * dy <= kClickDistance * kClickDistance;
}
