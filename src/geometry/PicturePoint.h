#pragma once

#include <cstdint>

// A point of the picture: one unit per machine unit, y growing downward.
struct PicturePoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};
