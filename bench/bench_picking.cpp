// Picking and highlighting at 1000 x 800 pixels: the picking grid of a
// standard program of about 5,000,000 moves built against the time of its
// first picture, picks at pixels all over the picture once it is built, and
// the highlight of a chosen line of a 1,000,000-line program with the repaint.
#include "BenchTable.h"
#include "GCodeGenerator.h"
#include "HeadlessApplication.h"

#include "document/CTarvikDoc.h"
#include "gcode/GCodeInterpreter.h"
#include "geometry/Projector.h"
#include "program/ProgramLines.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"
#include "view/MovePicker.h"
#include "view/ProgramPicture.h"
#include "view/ViewFit.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

double millisecondsOf(const QElapsedTimer& clock) {
    return clock.nsecsElapsed() / 1e6;
}

// The program's lines stay with the document: its path names them.
struct StandardProgram {
    std::string text;
    std::unique_ptr<CTarvikDoc> doc = std::make_unique<CTarvikDoc>();
};

std::unique_ptr<StandardProgram> standardProgram(size_t lines) {
    auto program = std::make_unique<StandardProgram>();
    program->text = generateStandardProgram(lines, 1);
    splitProgramLines(program->text, program->doc->m_lines);
    program->doc->m_dialect = Dialect::Standard;
    program->doc->m_path = GCodeInterpreter::read(program->doc->m_lines);
    program->doc->m_nCurrent = program->doc->moveCount() - 1;
    return program;
}

void measurePicking(BenchTable& table, const Projector& projector, const DrawingPalette& palette) {
    const std::unique_ptr<StandardProgram> program = standardProgram(5'000'000);
    const CTarvikDoc& doc = *program->doc;
    table.row("moves of the program", double(doc.moveCount()), "moves", "about 5,000,000");
    ProgramPicture picture(doc, projector, palette);
    ViewCanvas dc;
    dc.resize(kWidth, kHeight);
    const ViewMapping m =
        fittedMapping(picture.fitBox({}), kWidth, kHeight,
                      CTarvikView::kExtent.width() * double(picture.unitsPerMm()));
    dc.setWindowExt(m.extentX, m.extentY);
    dc.setViewportOrg(m.originX, m.originY);

    QElapsedTimer clock;
    clock.start();
    picture.drawPicture(dc, {doc.moveCount() - 1, false, false, {}});
    table.row("first picture, 等角, alone", millisecondsOf(clock), "ms", "reported");
    dc.clear();

    // As the view does: the grid starts building, then the first picture
    // is drawn meanwhile.
    clock.start();
    MovePicker picker(picture.pickable(), picture.fitBox({}));
    picture.drawPicture(dc, {doc.moveCount() - 1, false, false, {}});
    const double firstPicture = millisecondsOf(clock);
    picker.waitUntilBuilt();
    const double built = millisecondsOf(clock);
    table.row("first picture, 等角, grid building meanwhile", firstPicture, "ms", "reported");
    table.row("picking grid ready, waited for after it", built, "ms", "= first picture");
    clock.start();
    MovePicker alone(picture.pickable(), picture.fitBox({}));
    alone.waitUntilBuilt();
    table.row("picking grid built alone", millisecondsOf(clock), "ms", "reported");

    QRandomGenerator random(7);
    std::vector<double> times;
    int found = 0;
    const size_t shown = picker.moves().shownItems(doc.m_nCurrent);
    for (int i = 0; i < 1000; ++i) {
        const int x = random.bounded(kWidth), y = random.bounded(kHeight);
        QElapsedTimer pick;
        pick.start();
        found += picker.pick(dc.mapping(), x, y, shown).has_value();
        times.push_back(millisecondsOf(pick));
    }
    std::sort(times.begin(), times.end());
    table.row("pick at a pixel, median of 1000", times[times.size() / 2], "ms", "reported");
    table.row("pick at a pixel, slowest of 1000", times.back(), "ms", "<= 50 ms");
    table.row("picks that found a move", found, "of 1000", "reported");
}

void measureHighlight(BenchTable& table, const Projector& projector,
                      const DrawingPalette& palette) {
    const std::unique_ptr<StandardProgram> program = standardProgram(1'000'000);
    CTarvikView view(*program->doc, projector, palette);
    view.resize(kWidth + view.verticalBar()->sizeHint().width(),
                kHeight + view.horizontalBar()->sizeHint().height());
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return;
    view.repaint();
    QElapsedTimer clock;
    clock.start();
    view.highlightLine(500000); // which moves each line made is found here, once
    const double first = millisecondsOf(clock);
    clock.start();
    view.repaint();
    table.row("first line highlighted, 1,000,000 lines", first, "ms", "<= 16 ms");
    table.row("its repaint", millisecondsOf(clock), "ms", "reported");
    QRandomGenerator random(3);
    double slowest = 0;
    double slowestRepaint = 0;
    for (int i = 0; i < 20; ++i) {
        clock.start();
        view.highlightLine(random.bounded(1'000'000));
        slowest = std::max(slowest, millisecondsOf(clock));
        clock.start();
        view.repaint();
        slowestRepaint = std::max(slowestRepaint, millisecondsOf(clock));
    }
    table.row("line highlighted, slowest of 20 more", slowest, "ms", "<= 16 ms");
    table.row("its repaint, slowest of 20", slowestRepaint, "ms", "reported");
}

} // namespace

int main(int argc, char* argv[]) {
    HeadlessApplication app(argc, argv);
    const Projector projector = Projector::standard();
    const DrawingPalette palette = DrawingPalette::standard();
    BenchTable table("Picking and highlighting at 1000 x 800 pixels");
    measurePicking(table, projector, palette);
    measureHighlight(table, projector, palette);
    return 0;
}
