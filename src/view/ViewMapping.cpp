#include "view/ViewMapping.h"

#include <algorithm>
#include <limits>

namespace {

int32_t saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// (pixel - origin) * extent / client, saturated; a product beyond 64 bits
// lies far beyond the 32-bit picture range anyway.
int32_t pictureCoordinate(int64_t pixel, int32_t origin, int32_t extent, int32_t client) {
    if (client == 0)
        return 0;
    __extension__ using Int128 = __int128;
    const Int128 num = Int128{pixel - origin} * extent;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    if (num > kMax || num < -kMax)
        return (num > 0) == (client > 0) ? std::numeric_limits<int32_t>::max()
                                         : std::numeric_limits<int32_t>::min();
    return saturate(divideRounded(static_cast<int64_t>(num), client));
}

} // namespace

PicturePoint ViewMapping::toPicture(int64_t x, int64_t y) const {
    return {pictureCoordinate(x, originX, extentX, clientX),
            pictureCoordinate(y, originY, extentY, clientY)};
}
