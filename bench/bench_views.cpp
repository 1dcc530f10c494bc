// The plane views of large programs at 1000 x 800 pixels: a view change of a
// 1,000,000-line NC data program (its path made from the records the first
// time, then projected and fitted) and its redraw, and full redraws of a
// 1,000,000-line standard program in the axonometric and a plane view.
#include "BenchTable.h"
#include "GCodeGenerator.h"
#include "HeadlessApplication.h"
#include "ProgramGenerator.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "gcode/GCodeInterpreter.h"
#include "program/ProgramLines.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"
#include "view/ProgramPicture.h"
#include "view/ViewFit.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr size_t kLines = 1'000'000;

double millisecondsOf(QElapsedTimer& clock) {
    return clock.nsecsElapsed() / 1e6;
}

ViewCanvas canvasOfTheView() {
    ViewCanvas dc;
    dc.resize(kWidth, kHeight);
    return dc;
}

void fit(ViewCanvas& dc, ProgramPicture& picture) {
    const ViewMapping m =
        fittedMapping(picture.fitBox({}), kWidth, kHeight,
                      CTarvikView::kExtent.width() * double(picture.unitsPerMm()));
    dc.setWindowExt(m.extentX, m.extentY);
    dc.setViewportOrg(m.originX, m.originY);
}

// One view change: the projection and the fit, then the redraw, slowest of
// the views given.
void measureViewChanges(BenchTable& table, const CTarvikDoc& doc, ProgramPicture& picture,
                        const std::string& what) {
    double slowestChange = 0;
    double slowestRedraw = 0;
    for (PlaneView view : {PlaneView::Front, PlaneView::Side, PlaneView::Top}) {
        ViewCanvas dc = canvasOfTheView();
        QElapsedTimer clock;
        clock.start();
        picture.setView(view);
        fit(dc, picture);
        slowestChange = std::max(slowestChange, millisecondsOf(clock));
        clock.start();
        picture.drawPicture(dc, {doc.moveCount() - 1, false, false, {}});
        slowestRedraw = std::max(slowestRedraw, millisecondsOf(clock));
    }
    table.row("view change, projected and fitted, " + what, slowestChange, "ms", "< 300 ms");
    table.row("its redraw, " + what, slowestRedraw, "ms", "<= 300 ms");
}

void measureNcData(BenchTable& table, const Projector& projector, const DrawingPalette& palette) {
    const std::unique_ptr<CTarvikDoc> doc =
        CTarvikDoc::fromBytes(generateProgram(kLines, 1), projector);
    ProgramPicture picture(*doc, projector, palette);
    QElapsedTimer clock;
    ViewCanvas dc = canvasOfTheView();
    clock.start();
    picture.setView(PlaneView::Top); // the records' path is made here, once
    fit(dc, picture);
    table.row("first view change of NC data, path made", millisecondsOf(clock), "ms", "< 300 ms");
    measureViewChanges(table, *doc, picture, "NC data, slowest of 3");

    // Through the view as a user sees it: the command with its redraw.
    CTarvikView view(*doc, projector, palette);
    view.resize(kWidth + view.verticalBar()->sizeHint().width(),
                kHeight + view.horizontalBar()->sizeHint().height());
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return;
    clock.start();
    view.OnViewSide();
    view.repaint();
    table.row("側面 in the view with its redraw, NC data", millisecondsOf(clock), "ms",
              "< 300 ms + redraw");
}

void measureStandard(BenchTable& table, const Projector& projector, const DrawingPalette& palette) {
    const std::string text = generateStandardProgram(kLines, 1);
    auto doc = std::make_unique<CTarvikDoc>();
    LineIndex lines;
    splitProgramLines(text, lines);
    doc->m_dialect = Dialect::Standard;
    doc->m_path = GCodeInterpreter::read(lines);
    ProgramPicture picture(*doc, projector, palette);
    for (PlaneView view : {PlaneView::Iso, PlaneView::Top}) {
        picture.setView(view);
        ViewCanvas dc = canvasOfTheView();
        fit(dc, picture);
        double slowest = 0;
        for (int i = 0; i < 3; ++i) {
            dc.clear();
            QElapsedTimer clock;
            clock.start();
            picture.drawPicture(dc, {doc->moveCount() - 1, false, false, {}});
            slowest = std::max(slowest, millisecondsOf(clock));
        }
        table.row(std::string("full redraw, standard, ") +
                      (view == PlaneView::Iso ? "等角" : "上面") + ", slowest of 3",
                  slowest, "ms", "<= 300 ms");
    }
    table.row("moves of the standard program", double(doc->moveCount()), "moves", "reported");
    measureViewChanges(table, *doc, picture, "standard, slowest of 3");
}

} // namespace

int main(int argc, char* argv[]) {
    HeadlessApplication app(argc, argv);
    const Projector projector = Projector::standard();
    const DrawingPalette palette = DrawingPalette::standard();
    BenchTable table("Plane views: 1,000,000 generated lines at 1000 x 800 pixels");
    measureNcData(table, projector, palette);
    measureStandard(table, projector, palette);
    return 0;
}
