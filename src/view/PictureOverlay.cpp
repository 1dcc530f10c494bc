#include "view/PictureOverlay.h"

#include "view/ViewCanvas.h"

#include <QPainter>
#include <QPolygon>

void PictureOverlay::setHighlight(std::vector<int> moves) {
    m_highlight = std::move(moves);
    m_bDirty = true;
}

// The moves are drawn as the picture draws them, then every pixel they set
// is widened to a 3 by 3 square of the highlight's colour.
void PictureOverlay::drawHighlight(const ViewCanvas& canvas,
                                   const std::function<void(ViewCanvas&, int)>& drawMove) {
    m_bDirty = false;
    m_mapping = canvas.mapping();
    if (m_highlight.empty()) {
        m_image = QImage();
        return;
    }
    ViewCanvas layer = canvas.layer();
    layer.setRasterOp(ViewCanvas::RasterOp::Copy);
    for (const int move : m_highlight)
        drawMove(layer, move);
    const QImage& drawn = layer.image();
    m_image = QImage(drawn.size(), QImage::Format_ARGB32);
    m_image.fill(0u);
    const int w = drawn.width(), h = drawn.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(drawn.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0)
                continue;
            for (int v = std::max(0, y - 1); v <= std::min(h - 1, y + 1); ++v) {
                auto* out = reinterpret_cast<quint32*>(m_image.scanLine(v));
                for (int u = std::max(0, x - 1); u <= std::min(w - 1, x + 1); ++u)
                    out[u] = kHighlight;
            }
        }
    }
}

void PictureOverlay::paint(QPainter& painter, QPoint shift, const ViewCanvas& canvas,
                           const std::function<void(ViewCanvas&, int)>& drawMove,
                           std::optional<DevicePoint> tool) {
    if (m_bDirty || !(m_mapping == canvas.mapping()))
        drawHighlight(canvas, drawMove);
    if (!m_image.isNull())
        painter.drawImage(shift, m_image);
    // Far outside the client the marker is not seen anyway.
    constexpr int64_t kFar = 1 << 20;
    if (tool && std::abs(tool->x) < kFar && std::abs(tool->y) < kFar)
        paintToolMarker(painter, QPoint(int(tool->x), int(tool->y)) + shift);
}

void PictureOverlay::paintToolMarker(QPainter& painter, QPoint point) {
    // The tip on the point, the cutter's flanks, then the shank above.
    const QPolygon tool({point, point + QPoint(-5, -6), point + QPoint(-5, -20),
                         point + QPoint(5, -20), point + QPoint(5, -6)});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(tool);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(tool);
    painter.restore();
}
