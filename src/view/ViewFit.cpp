#include "view/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Pixels per picture unit that fit a span of units into the free pixels; a
// span of nothing sets no bound.
double fittingScale(int64_t span, double freePixels) {
    return span > 0 ? freePixels / static_cast<double>(span)
                    : std::numeric_limits<double>::infinity();
}

// Where a box goes along one axis: the pixels it may span, and the pixel its
// centre goes to.
struct Room {
    double freePixels;
    double centre;
};

// box at one scale on both axes, its centre on the rooms' centres; a box
// that spans nothing on either axis at pointScale.
ViewMapping centredMapping(const PictureBox& box, int32_t clientX, int32_t clientY, Room x, Room y,
                           double pointScale) {
    const int64_t width = int64_t{box.max.x} - box.min.x;
    const int64_t height = int64_t{box.max.y} - box.min.y;
    double scale = std::min(fittingScale(width, x.freePixels), fittingScale(height, y.freePixels));
    if (std::isinf(scale))
        scale = pointScale;
    ViewMapping m;
    m.clientX = clientX;
    m.clientY = clientY;
    m.extentX = clientX / scale;
    m.extentY = clientY / scale;
    const double midX = (static_cast<double>(box.min.x) + box.max.x) / 2;
    const double midY = (static_cast<double>(box.min.y) + box.max.y) / 2;
    m.originX = roundToInt32(x.centre - midX * scale);
    m.originY = roundToInt32(y.centre - midY * scale);
    return m;
}

// Each corner's pixel comes from two roundings of half a pixel at most: a
// box kept this far inside the last pixel on each side stays inside.
constexpr double kRoundingPixels = 1;

Room wholeClient(int32_t client) {
    const double last = client - 1.0;
    return {std::max(1.0, last - 2 * kRoundingPixels), last / 2};
}

} // namespace

ViewMapping fittedMapping(const PictureBox& box, int32_t clientX, int32_t clientY,
                          double firstExtent) {
    const PictureBox shown = box.isEmpty() ? PictureBox{{0, 0}, {0, 0}} : box;
    return centredMapping(shown, clientX, clientY, {clientX * (1 - 2 * kFitMargin), clientX / 2.0},
                          {clientY * (1 - 2 * kFitMargin), clientY / 2.0},
                          std::min(clientX, clientY) / firstExtent);
}

ViewMapping mappingShowing(const PictureBox& box, int32_t clientX, int32_t clientY) {
    return centredMapping(box, clientX, clientY, wholeClient(clientX), wholeClient(clientY), 1);
}
