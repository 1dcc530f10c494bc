#pragma once

#include <QRgb>

// A pen of the drawing palette: one pixel wide at any scale.
struct Pen {
    // Dot: 3 pixels on, 3 off; DashDot: 12 on, 3 off, 3 on, 3 off; restarting at each line.
    enum class Style { Solid, Dot, DashDot };
    Style style = Style::Solid;
    QRgb color = 0;
};

// The colours and pens every view draws with. The viewer's one instance
// belongs to the main frame; the command-line tool makes its own.
struct DrawingPalette {
    QRgb m_crAxis[3];   // letters X, Y, Z
    Pen m_penAxis[3];   // axis marks
    Pen m_penSpindle;   // the turning view's spindle axis: dash-dot in Z's colour
    Pen m_penMove[2];   // [MOVE_RAPID] dotted green, [MOVE_LINEAR] solid red (also arcs)
    QRgb m_crArcCentre; // the pixel at an arc's centre
    Pen m_penMaxRect;   // largest cutting rectangle and the zoom band
    Pen m_penWorkpiece; // workpiece outline
    // The tool's centre under cutter radius compensation.
    Pen m_penToolCentre;

    static DrawingPalette standard();
};
