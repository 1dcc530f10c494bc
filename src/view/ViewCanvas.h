#pragma once

// CONTRACT STUB: the view's own persistent drawing context (off-screen image,
// mapping state, raster operation). The view work fills this in.
#include <QImage>

class ViewCanvas {
public:
    enum class RasterOp { Copy, Xor };

    void setRasterOp(RasterOp op) { m_rop = op; }
    RasterOp rasterOp() const { return m_rop; }
    const QImage& image() const { return m_image; }

private:
    RasterOp m_rop = RasterOp::Copy;
    QImage m_image;
};
