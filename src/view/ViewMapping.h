#pragma once

#include "geometry/PicturePoint.h"
#include "geometry/WidePoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A device pixel before clipping: saturated picture coordinates times a large
// client size leave the 32-bit range, so pixels are kept in 64 bits.
struct DevicePoint {
    int64_t x = 0;
    int64_t y = 0;

    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// The anisotropic mapping of the view's drawing context: the window extent
// spans the viewport extent (the client size), picture (0, 0) lies at the
// viewport origin; each direction is scaled by itself. Extents may be
// fractional (wheel zoom, fit); whole ones map exactly as integer arithmetic
// would. Both conversions round half away from zero. A zero extent maps
// everything onto the origin.
struct ViewMapping {
    double extentX = 250; // window extent, picture units
    double extentY = 250;
    int32_t originX = 100; // viewport origin, pixels
    int32_t originY = 50;
    int32_t clientX = 1; // viewport extent, pixels
    int32_t clientY = 1;

    ViewMapping() = default;
    // A mapping with whole-unit extents.
    ViewMapping(int32_t extentX, int32_t extentY, int32_t originX, int32_t originY, int32_t clientX,
                int32_t clientY)
        : extentX(extentX), extentY(extentY), originX(originX), originY(originY), clientX(clientX),
          clientY(clientY) {}

    DevicePoint toDevice(WidePoint p) const;
    // The picture point under a pixel; saturates at the 32-bit range.
    PicturePoint toPicture(int64_t x, int64_t y) const;

    friend bool operator==(const ViewMapping&, const ViewMapping&) = default;
};

// v clamped to the 32-bit range.
inline int32_t saturateToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// v rounded half away from zero and clamped to the 32-bit range; NaN is not
// expected.
inline int32_t roundToInt32(double v) {
    return static_cast<int32_t>(std::round(std::clamp<double>(v, INT32_MIN, INT32_MAX)));
}

// num / den rounded half away from zero; den must not be 0.
inline int64_t divideRounded(int64_t num, int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negative = num < 0;
    const uint64_t m = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    const uint64_t d = static_cast<uint64_t>(den);
    uint64_t q;
    constexpr uint64_t kExactInDouble = uint64_t{1} << 53;
    if (m < kExactInDouble) {
        // A floating division is several times faster than an integer one and
        // off by at most one here; the remainder puts it right.
        q = static_cast<uint64_t>(static_cast<double>(m) / static_cast<double>(d));
        if (q * d > m)
            --q;
        else if (m - q * d >= d)
            ++q;
    } else {
        q = m / d;
    }
    const uint64_t r = m - q * d;
    if (r >= d - r)
        ++q;
    return negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}

// picture * client / extent in pixels, rounded half away from zero. Within
// the 32-bit range the product is exact in a double (|picture| < 2^31,
// client < 2^21), and a double quotient of it never crosses a half that the
// exact one does not reach, so whole extents give the integer division's
// result; points beyond are as near as a double gets them.
inline int64_t scaledToPixels(int64_t picture, int32_t client, double extent) {
    if (extent == 0)
        return 0;
    constexpr double kFar = 4.0e18; // beyond any image, inside int64
    const double q = std::clamp(static_cast<double>(picture) * client / extent, -kFar, kFar);
    // std::round, without its call: every point of a repaint comes here. The
    // fraction a truncation leaves is exact in a double.
    int64_t whole = static_cast<int64_t>(q);
    const double fraction = q - static_cast<double>(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return whole;
}

// The same as scaledToPixels with scale = client / extent, by a
// multiplication instead of a division: the two quotients differ by a few
// units in their last place, which changes the rounding only right next to
// a half, and there the division decides.
inline int64_t scaledToPixels(int64_t picture, int32_t client, double extent, double scale) {
    const double q = static_cast<double>(picture) * scale;
    constexpr double kExactBelow = 0x1p50;
    const double size = std::fabs(q);
    if (size < kExactBelow) {
        const int64_t whole = static_cast<int64_t>(q);
        const double fraction = std::fabs(q - static_cast<double>(whole));
        if (std::fabs(fraction - 0.5) > size * 0x1p-48)
            return fraction < 0.5 ? whole : q < 0 ? whole - 1 : whole + 1;
    }
    return scaledToPixels(picture, client, extent);
}

inline DevicePoint ViewMapping::toDevice(WidePoint p) const {
    return {scaledToPixels(p.x, clientX, extentX) + originX,
            scaledToPixels(p.y, clientY, extentY) + originY};
}
