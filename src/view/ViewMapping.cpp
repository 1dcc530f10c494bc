#include "view/ViewMapping.h"

#include <algorithm>
#include <limits>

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
