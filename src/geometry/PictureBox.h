#pragma once

#include "geometry/WidePoint.h"

#include <algorithm>
#include <cstdint>

// The smallest box around some picture points, corners included; empty
// (min beyond max) until a point is added.
struct PictureBox {
    WidePoint min{INT64_MAX, INT64_MAX};
    WidePoint max{INT64_MIN, INT64_MIN};

    bool isEmpty() const { return min.x > max.x || min.y > max.y; }

    void include(WidePoint p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }

    void include(const PictureBox& other) {
        if (other.isEmpty())
            return;
        include(other.min);
        include(other.max);
    }
};
