#include "view/DepthColours.h"

#include <algorithm>
#include <cmath>

namespace DepthColours {

QRgb at(double t) {
    const double place = std::clamp(t, 0.0, 1.0) * (kStops.size() - 1);
    const size_t below = std::min(static_cast<size_t>(place), kStops.size() - 2);
    const double mix = place - below;
    auto channel = [&](int (*of)(QRgb)) {
        return static_cast<int>(
            std::lround(of(kStops[below]) * (1 - mix) + of(kStops[below + 1]) * mix));
    };
    return qRgb(channel(qRed), channel(qGreen), channel(qBlue));
}

} // namespace DepthColours
