#include "view/DrawingPalette.h"

DrawingPalette DrawingPalette::standard() {
    DrawingPalette p{};
    p.m_crAxis[0] = qRgb(255, 255, 0);
    p.m_crAxis[1] = qRgb(0, 255, 255);
    p.m_crAxis[2] = qRgb(255, 0, 255);
    for (int i = 0; i < 3; ++i)
        p.m_penAxis[i] = {Pen::Style::Dot, p.m_crAxis[i]};
    p.m_penSpindle = {Pen::Style::DashDot, p.m_crAxis[2]};
    p.m_penMove[0] = {Pen::Style::Dot, qRgb(0, 255, 0)};
    p.m_penMove[1] = {Pen::Style::Solid, qRgb(255, 0, 0)};
    p.m_crArcCentre = qRgb(255, 255, 0);
    p.m_penMaxRect = {Pen::Style::Dot, qRgb(255, 255, 255)};
    p.m_penWorkpiece = {Pen::Style::Dot, qRgb(0, 0, 255)};
    p.m_penToolCentre = {Pen::Style::Solid, qRgb(255, 160, 0)};
    return p;
}
