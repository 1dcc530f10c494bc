#include "view/ViewMapping.h"

#include <algorithm>
#include <limits>

int64_t divideRounded(int64_t num, int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    const uint64_t d = static_cast<uint64_t>(den);
    uint64_t q = magnitude / d;
    const uint64_t r = magnitude % d;
    if (r >= d - r)
        ++q;
    return negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}

DevicePoint ViewMapping::toDevice(PicturePoint p) const {
    const int64_t x = extentX ? divideRounded(int64_t{p.x} * clientX, extentX) : 0;
    const int64_t y = extentY ? divideRounded(int64_t{p.y} * clientY, extentY) : 0;
    return {x + originX, y + originY};
}

namespace {

int32_t saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

PicturePoint ViewMapping::toPicture(int64_t x, int64_t y) const {
    const int64_t px = clientX ? divideRounded((x - originX) * extentX, clientX) : 0;
    const int64_t py = clientY ? divideRounded((y - originY) * extentY, clientY) : 0;
    return {saturate(px), saturate(py)};
}
