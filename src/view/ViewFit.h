#pragma once

#include "geometry/PictureBox.h"
#include "view/ViewMapping.h"

#include <cstdint>

// The share of the client's width left free on the left and on the right of
// a fitted picture, and of its height above and below.
constexpr double kFitMargin = 0.05;

// The mapping that shows box whole in a client of clientX by clientY pixels:
// the same scale on both axes, the box touching the margins on one axis and
// centred on the other. A box of a single point keeps the scale a first view
// of extent firstExtent has along the client's shorter side; an empty box
// counts as the point (0, 0).
ViewMapping fittedMapping(const PictureBox& box, int32_t clientX, int32_t clientY,
                          double firstExtent);

// The mapping that shows box whole and centred in the client, at one scale
// on both axes and without a margin: it reaches from edge to edge of the
// client on one axis (a pixel or two short, so that rounding never puts a
// corner outside), unless it spans nothing on that axis. box must span
// something on at least one axis.
ViewMapping mappingShowing(const PictureBox& box, int32_t clientX, int32_t clientY);
