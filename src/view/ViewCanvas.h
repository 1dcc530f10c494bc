#pragma once

#include "geometry/WidePoint.h"
#include "view/DrawingPalette.h"
#include "view/ViewMapping.h"

#include <QImage>
#include <QString>

#include <memory>
#include <span>
#include <vector>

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

    void setWindowExt(double cx, double cy);
    void setViewportOrg(int32_t x, int32_t y);
    const ViewMapping& mapping() const { return m_map; }

    void selectPen(const Pen& pen) { m_pen = pen; }
    void moveTo(WidePoint p);
    void lineTo(WidePoint p);
    // Sets one pixel whatever the raster operation.
    void setPixel(WidePoint p, QRgb color);
    // Open chain of lines through the points visitPoints gives its visitor,
    // with the pen.
    template <typename VisitPoints> void chain(VisitPoints&& visitPoints) {
        bool first = true;
        visitPoints([&](WidePoint p) {
            if (first)
                moveTo(p);
            else
                lineTo(p);
            first = false;
        });
    }
    // Closed outline through the points, back to the first, with the pen.
    void polygon(std::span<const WidePoint> points);
    void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Text centred on p and standing on it, in the given colour, copied.
    void textBottomCentre(WidePoint p, const QString& text, QRgb color);

    // Maps the picture points inside [min, max] by tables from now on, until
    // the mapping changes: a lookup instead of two divisions per point.
    void tabulateMapping(WidePoint min, WidePoint max);

    // An empty layer of the same size, mapping, pen and position, for one
    // thread to draw a run of the records into with the copy operation.
    ViewCanvas layer() const;
    // Puts the layers' drawn pixels over this image, later layers on top, and
    // takes the pen and position of the last: as if their records had been
    // drawn here in order with the copy operation.
    void mergeLayers(std::span<const ViewCanvas> layers);

private:
    // The steps of one line, start pixel at step 0, [first, last) to plot.
    struct LineRun {
        bool xMajor = true;
        int64_t n = 0; // steps along the major axis
        int64_t dMinor = 0;
        int majorSign = 1;
        int minorSign = 1;
        DevicePoint from;
        int64_t first = 0;
        int64_t last = 0;
    };

    // Pixels of a run of picture coordinates along one axis.
    struct AxisTable {
        int64_t first = 0;
        std::vector<int64_t> pixels;
    };
    struct MappingTables {
        AxisTable x;
        AxisTable y;
    };

    DevicePoint map(WidePoint p) const;
    void takeScale();
    void drawLine(DevicePoint from, DevicePoint to);
    bool contains(DevicePoint p) const;
    bool clipToImage(LineRun& run) const;
    quint32* pixels();
    template <bool kChecked> void plot(const LineRun& run);

    QImage m_image;
    ViewMapping m_map;
    // Pixels per picture unit of the mapping, client / extent: a point is
    // mapped by a multiplication (NaN or infinite for a zero extent, which
    // the division then handles).
    double m_scaleX = 1.0 / 250;
    double m_scaleY = 1.0 / 250;
    RasterOp m_rop = RasterOp::Copy;
    Pen m_pen;
    DevicePoint m_current;
    std::shared_ptr<const MappingTables> m_pTables; // shared with layers
    // The image's geometry kept at hand for the pixel loops.
    int64_t m_nStride = 0;
    int64_t m_nWidth = 0;
    int64_t m_nHeight = 0;
};
