#pragma once

#include "program/ToolPath.h"

// How long a feed-per-revolution move of that length (mm) takes under
// constant surface speed, in minutes: the rpm follows the tool's distance r
// from the Z axis, n = 1000 V / (2 pi r), held at the limit where that is
// higher. Integrated exactly along lines and circular arcs and helices (the
// mean radius for spirals). Needs a positive feed and surface speed.
double surfaceSpeedMinutes(const PathMove& move, double length);
