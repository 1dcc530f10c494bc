#pragma once

#include "view/ViewMapping.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class ViewCanvas;

// What the view paints over its picture on the screen, never into the
// picture itself (so that stepping's XOR erase stays exact): the highlighted
// moves, three pixels wide in a colour of their own, and the tool's marker.
// User-interface thread only.
class PictureOverlay {
public:
    static constexpr QRgb kHighlight = qRgb(255, 255, 255);

    // The document's moves to highlight; empty highlights none.
    void setHighlight(std::vector<int> moves);
    const std::vector<int>& highlight() const { return m_highlight; }
    // The picture was drawn again: the highlight is drawn again with it.
    void invalidate() { m_bDirty = true; }

    // Paints the highlight over a picture drawn on canvas and copied to the
    // painter at shift, drawing the moves with drawMove into a layer of the
    // canvas when they or the mapping changed; then the tool's marker at
    // the pixel tool (of the canvas), when given.
    void paint(QPainter& painter, QPoint shift, const ViewCanvas& canvas,
               const std::function<void(ViewCanvas&, int)>& drawMove,
               std::optional<DevicePoint> tool);

    // The tool's marker with its point at the pixel: an end mill standing
    // on the path, white with a black edge, seen on every pen and on black.
    static void paintToolMarker(QPainter& painter, QPoint point);

private:
    void drawHighlight(const ViewCanvas& canvas,
                       const std::function<void(ViewCanvas&, int)>& drawMove);

    std::vector<int> m_highlight;
    QImage m_image; // the highlight, transparent where nothing is
    ViewMapping m_mapping;
    bool m_bDirty = true;
};
