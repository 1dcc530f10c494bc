#pragma once

#include "view/ViewMapping.h"

#include <cstdint>
#include <optional>

// The scroll bars' fixed ranges: a position p stands for the origin
// base - p, so the bars only say where the origin is, not how big the
// program is.
struct ScrollAxis {
    int maximum;
    int base;
};
constexpr ScrollAxis kHorzScroll{1200, 200};
constexpr ScrollAxis kVertScroll{600, 100};
constexpr int kLineStep = 1;
constexpr int kPageStep = 20;

// What the user did to a scroll bar.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Other };

// The bar's new position after code from position p (thumb: where the box
// was released); nothing for the codes that do not scroll. p stands for the
// origin as it is, even where the bar cannot show it: a step from there goes
// toward the range or nowhere, so the picture never jumps.
std::optional<int64_t> scrolledPosition(ScrollCode code, int64_t p, int thumb,
                                        const ScrollAxis& axis);

// The zoom rectangle in picture units, from the press point to the pointer.
struct TrackRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The mapping after zooming into rc: the rectangle shown whole and centred
// in the client, at one scale on both axes (the larger of the two
// reductions). A rectangle of a single point leaves the mapping as it is.
ViewMapping zoomedInto(const ViewMapping& mapping, TrackRect rc);

// The origin moved by (dx, dy) pixels, saturated: panning has no bounds.
struct PixelOffset {
    int64_t dx = 0;
    int64_t dy = 0;
};
struct Origin {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const Origin&, const Origin&) = default;
};
Origin movedBy(Origin origin, PixelOffset offset);

// A press and release this many pixels apart or closer are a click, not a
// zoom band: a hand that clicks moves a little.
constexpr int kClickDistance = 3;
bool isClick(PixelOffset pressToRelease);
