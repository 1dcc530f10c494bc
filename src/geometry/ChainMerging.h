#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// A coarser level of detail of a drawn chain of segments: runs of segments
// shorter than tolerance become one segment. points[i] ends segment i (point
// 0 is where the chain starts); kinds[i] is segment i's pen, and a segment
// never merges with one of another pen. Returns the indices of the points
// kept, in order: the first, the last, and every point where the pen changes
// or the chain has gone at least tolerance from the last kept point, so
// that no dropped point lies farther than tolerance from the kept chain's
// corner before it.
std::vector<uint32_t> mergeShortSegments(std::span<const std::array<float, 3>> points,
                                         std::span<const uint8_t> kinds, float tolerance);
