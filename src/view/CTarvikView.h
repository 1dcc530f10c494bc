#pragma once

// CONTRACT STUB: the tool-path view. The view work replaces the body; the
// public interface below is what the frames, the step dialog and the commands
// rely on (extend it, keep these).
#include "view/ViewCanvas.h"

#include <QWidget>

class CTarvikDoc;
class Projector;
class QAction;
struct DrawingPalette;
struct MoveRecord;

class CTarvikView : public QWidget {
    Q_OBJECT
public:
    CTarvikView(CTarvikDoc& doc, const Projector& projector, const DrawingPalette& palette,
                QWidget* parent = nullptr);

    CTarvikDoc& document() const { return m_doc; }

    // The view's own drawing context; what is set on it stays set.
    ViewCanvas& canvas() { return m_canvas; }
    // Draws one record into dc with dc's current raster operation.
    void DrawMove(ViewCanvas& dc, const MoveRecord& rec);
    // Copies the image to the screen without redrawing it.
    void showCanvas();
    // "Invalidate with erase": redraw the image from the state, then copy.
    void invalidateAll();

    // View menu commands (ids 32772 to 32780).
    void OnViewStep();
    void OnViewRedrawAll();
    void OnViewRedrawCurrent();
    void OnViewRestore();
    void OnViewMaxRect();
    void OnUpdateViewMaxRect(QAction* action);
    void OnViewWorkpiece();

private:
    CTarvikDoc& m_doc;
    const Projector& m_projector;
    const DrawingPalette& m_palette;
    ViewCanvas m_canvas;
};
