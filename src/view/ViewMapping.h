#pragma once

#include "geometry/PicturePoint.h"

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
// viewport origin; each direction is scaled by itself. Both conversions round
// half away from zero. A zero extent maps everything onto the origin.
struct ViewMapping {
    int32_t extentX = 250; // window extent, picture units
    int32_t extentY = 250;
    int32_t originX = 100; // viewport origin, pixels
    int32_t originY = 50;
    int32_t clientX = 1; // viewport extent, pixels
    int32_t clientY = 1;

    DevicePoint toDevice(PicturePoint p) const;
    // The picture point under a pixel; saturates at the 32-bit range.
    PicturePoint toPicture(int64_t x, int64_t y) const;
};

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

inline DevicePoint ViewMapping::toDevice(PicturePoint p) const {
    const int64_t x = extentX ? divideRounded(int64_t{p.x} * clientX, extentX) : 0;
    const int64_t y = extentY ? divideRounded(int64_t{p.y} * clientY, extentY) : 0;
    return {x + originX, y + originY};
}
