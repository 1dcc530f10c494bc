#pragma once

#include "geometry/PictureBox.h"
#include "geometry/ViewProjection.h"
#include "program/ToolPath.h"
#include "view/PathRenderer.h"
#include "view/PickableMoves.h"
#include "view/PictureState.h"
#include "view/ToolPathRenderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

class CTarvikDoc;
class Projector;
class ViewCanvas;
struct DrawingPalette;

// The picture of one program in one view, for the view and the command-line
// tool alike. NC data in the axonometric view is drawn from its records in
// whole millimetres, exactly as it always was; everything else is drawn
// from an executed path at the fine picture unit (NC data's path made from
// its records once, when first needed). Positions count the document's
// moves: records of NC data, executed moves of standard G-code. The
// document, projector and palette outlive the picture.
class ProgramPicture {
public:
    ProgramPicture(const CTarvikDoc& doc, const Projector& projector,
                   const DrawingPalette& palette);

    PlaneView view() const { return m_projection.view(); }
    void setView(PlaneView view);
    // The free view's orthographic picture from direction.
    void setFreeView(OrbitDirection direction);
    const ViewProjection& projection() const { return m_projection; }
    // The turning view's mirrored half below the axis (on at first).
    void setSection(bool shown);
    bool section() const { return m_section; }
    // Picture units per millimetre.
    int unitsPerMm() const { return m_projection.unitsPerMm(); }

    // The whole picture on the canvas as it stands (the caller clears it).
    // False, the picture unfinished, when stop was requested meanwhile.
    bool drawPicture(ViewCanvas& dc, const PictureState& state, std::stop_token stop = {});
    // The document's move index with the canvas's raster operation.
    void DrawMove(ViewCanvas& dc, int index);
    PictureBox fitBox(const PictureState& state);
    // Computes every point to draw now rather than at the first repaint.
    void prepare();
    // The points a drawing needs, computed while the program was read (on
    // another thread) and handed to the view: NC data's arc points, the
    // box of an executed path's points in the view they were found for.
    struct Prepared {
        ArcPointCache arcs;
        PlaneView view = PlaneView::Iso;
        std::optional<ToolPathRenderer::Points> pathPoints;
    };
    // Takes points prepared for a picture of the same document; the path's
    // only while this picture shows their view.
    void adoptPrepared(Prepared prepared);
    // Gives the points away; they are computed again when needed.
    Prepared takePrepared();

    // The moves as drawn in this view, for picking (valid while the view
    // stays; the document's records and paths stay for the picture's life).
    PickableMoves pickable() const;
    // The executed move of the document's move, in millimetres; none for a
    // record without a move. NC data's path is made the first time.
    const PathMove* pathMoveOf(int move);

    // The workpiece outline of the given size in this view.
    Outline workpieceCorners(int16_t width, int16_t depth) const;

private:
    void setProjection(const ViewProjection& projection);
    // The state with current counting the shown path's moves.
    PictureState onPath(const PictureState& state) const;

    const CTarvikDoc& m_doc;
    const Projector& m_projector;
    const DrawingPalette& m_palette;
    PathRenderer m_records;
    ViewProjection m_projection;
    std::optional<ToolPath> m_recordsPath;
    std::unique_ptr<ToolPathRenderer> m_pathRenderer; // null while the records are drawn
    bool m_section = true;
};
