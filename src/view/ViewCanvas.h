#pragma once

#include "geometry/PicturePoint.h"
#include "view/DrawingPalette.h"
#include "view/ViewMapping.h"

#include <QImage>
#include <QString>

#include <span>

// The view's own drawing context: a black 32-bit image of the client size,
// the mapping from picture units to its pixels, the raster operation, the
// selected pen and the current position. What is set on it stays set until
// changed, across repaints, single steps and the zoom band.
//
// Lines are drawn by the canvas itself, pixel by pixel: the start pixel is
// drawn, the last one left out (it becomes the current position), so chains
// of lines drawn twice with XOR leave nothing behind. Pixels outside the image
// are dropped without changing which pixels inside are drawn.
class ViewCanvas {
public:
    enum class RasterOp { Copy, Xor };

    void setRasterOp(RasterOp op) { m_rop = op; }
    RasterOp rasterOp() const { return m_rop; }
    const QImage& image() const { return m_image; }

    // A new black image of the client size, which is also the viewport extent.
    void resize(int width, int height);
    void clear();

    void setWindowExt(int32_t cx, int32_t cy);
    void setViewportOrg(int32_t x, int32_t y);
    const ViewMapping& mapping() const { return m_map; }

    void selectPen(const Pen& pen) { m_pen = pen; }
    void moveTo(PicturePoint p);
    void lineTo(PicturePoint p);
    // Sets one pixel whatever the raster operation.
    void setPixel(PicturePoint p, QRgb color);
    // Closed outline through the points, back to the first, with the pen.
    void polygon(std::span<const PicturePoint> points);
    void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Text centred on p and standing on it, in the given colour, copied.
    void textBottomCentre(PicturePoint p, const QString& text, QRgb color);

private:
    void drawLine(DevicePoint from, DevicePoint to);

    QImage m_image;
    ViewMapping m_map;
    RasterOp m_rop = RasterOp::Copy;
    Pen m_pen;
    DevicePoint m_current;
};
