#pragma once

#include "geometry/PictureBox.h"

#include <cstddef>
#include <functional>
#include <stop_token>

class ViewCanvas;

// Draws one move of a program, numbered from 0, into a canvas with its
// raster operation. Called from several threads at once on different
// canvases.
using MoveDrawer = std::function<void(ViewCanvas& dc, size_t move)>;

// Draws moves 0 to count - 1 with the copy operation, as if one after the
// other. Large programs are drawn by several threads, each copying a run of
// the moves into a layer of its own; the layers then go over the image in
// order, so each pixel ends as the last move touching it left it. Ends
// early, within a few thousand moves, once stop is requested.
void drawMovesInOrder(ViewCanvas& dc, size_t count, const MoveDrawer& drawMove,
                      const std::stop_token& stop = {});

// How many threads compute the points of count moves at once: one for
// every few thousand moves, at most sixteen and the hardware's own. (The
// drawing takes at most eight: each draws into an image of its own.)
unsigned pointThreadsFor(size_t count);

// Mapping tables pay off when there are more points to map than picture
// coordinates in the box of the points.
void tabulateMappingFor(ViewCanvas& dc, const PictureBox& box, size_t points);
