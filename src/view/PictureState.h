#pragma once

#include "geometry/PictureBox.h"
#include "geometry/PicturePoint.h"
#include "geometry/WidePoint.h"

#include <array>

class ViewCanvas;
struct DrawingPalette;

using Outline = std::array<WidePoint, 4>;

// The outline through the four corners of a whole-millimetre picture.
Outline outlineOf(const std::array<PicturePoint, 4>& corners);

// What a repaint shows besides the program's moves.
struct PictureState {
    int current = -1; // last move drawn; -1 none
    bool showMaxRect = false;
    bool showWorkpiece = false;
    Outline workpiece{};
    // Under cutter radius compensation: the tool's centre beside the
    // programmed path; false, the programmed path alone.
    bool showToolCentre = true;

    // The outlines switched on, maxRect being the program's largest cutting
    // rectangle in the picture drawn.
    void drawOutlines(ViewCanvas& dc, const DrawingPalette& palette, const Outline& maxRect) const;
    void includeOutlines(PictureBox& box, const Outline& maxRect) const;

    friend bool operator==(const PictureState&, const PictureState&) = default;
};
