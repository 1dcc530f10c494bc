#include "geometry/ChainMerging.h"

namespace {

float squaredDistance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

std::vector<uint32_t> mergeShortSegments(std::span<const std::array<float, 3>> points,
                                         std::span<const uint8_t> kinds, float tolerance) {
    std::vector<uint32_t> kept;
    if (points.empty())
        return kept;
    const float reach = tolerance * tolerance;
    const size_t last = points.size() - 1;
    kept.push_back(0);
    for (size_t i = 1; i < last; ++i) {
        if (kinds[i + 1] != kinds[i] || squaredDistance(points[i], points[kept.back()]) >= reach)
            kept.push_back(static_cast<uint32_t>(i));
    }
    if (last > 0)
        kept.push_back(static_cast<uint32_t>(last));
    return kept;
}
