#pragma once

#include "geometry/PicturePoint.h"

#include <cstdint>

// A point of a picture in 64-bit units: the fine pictures count 0.0001 mm a
// unit, and 32 bits of those end at about 214 m. Whole-millimetre points
// widen to it unchanged.
struct WidePoint {
    int64_t x = 0;
    int64_t y = 0;

    constexpr WidePoint() = default;
    constexpr WidePoint(int64_t x, int64_t y) : x(x), y(y) {}
    constexpr WidePoint(PicturePoint p) : x(p.x), y(p.y) {}

    friend bool operator==(const WidePoint&, const WidePoint&) = default;
};
