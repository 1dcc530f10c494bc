// Viewing a large program: the fit's arithmetic once the bounds are known, a
// wheel notch and 全体表示 with their redraws, and pan frames (from the mouse
// event to the end of the paint), for a program drawn live while panned and
// for one whose image is moved instead.
#include "BenchTable.h"
#include "HeadlessApplication.h"
#include "ProgramGenerator.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"
#include "view/PathRenderer.h"
#include "view/ViewFit.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr int kRepeats = 5;
constexpr int kPanFrames = 60;

struct ShownView {
    std::unique_ptr<CTarvikDoc> doc;
    std::unique_ptr<CTarvikView> view;
};

bool show(ShownView& shown, size_t lines, const Projector& projector,
          const DrawingPalette& palette) {
    shown.doc = CTarvikDoc::fromBytes(generateProgram(lines, 1), projector);
    shown.view = std::make_unique<CTarvikView>(*shown.doc, projector, palette);
    CTarvikView& view = *shown.view;
    view.resize(kWidth + view.verticalBar()->sizeHint().width(),
                kHeight + view.horizontalBar()->sizeHint().height());
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

double millisecondsOf(QElapsedTimer& clock) {
    return clock.nsecsElapsed() / 1e6;
}

void measureFit(BenchTable& table, CTarvikView& view, const CTarvikDoc& doc,
                const Projector& projector, const DrawingPalette& palette) {
    PathRenderer renderer(doc, projector, palette);
    renderer.prepareArcs(); // the bounds, known once the program is drawn
    QElapsedTimer clock;
    double slowest = 0;
    for (int i = 0; i < kRepeats; ++i) {
        clock.start();
        const ViewMapping m = fittedMapping(renderer.fitBox({doc.moveCount() - 1, true, false, {}}),
                                            kWidth, kHeight, CTarvikView::kExtent.width());
        slowest = std::max(slowest, millisecondsOf(clock));
        if (m.clientX != kWidth)
            return;
    }
    table.row("fit mapping, bounds known, slowest of 5", slowest, "ms", "< 1 ms");
    slowest = 0;
    for (int i = 0; i < kRepeats; ++i) {
        view.OnViewRestore();
        clock.start();
        view.OnViewFit();
        view.repaint();
        slowest = std::max(slowest, millisecondsOf(clock));
    }
    table.row("全体表示 with its redraw, slowest of 5", slowest, "ms", "<= 300 ms");
}

void measureWheel(BenchTable& table, CTarvikView& view) {
    QElapsedTimer clock;
    double slowest = 0;
    const QPointF at(kWidth / 3.0, kHeight / 2.0);
    for (int i = 0; i < 2 * kRepeats; ++i) {
        QWheelEvent event(at, view.mapToGlobal(at), {}, {0, i < kRepeats ? 120 : -120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        clock.start();
        QApplication::sendEvent(&view, &event);
        view.repaint();
        slowest = std::max(slowest, millisecondsOf(clock));
    }
    table.row("wheel notch with its redraw, slowest of 10", slowest, "ms", "<= 300 ms");
}

void sendMouse(CTarvikView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view.mapToGlobal(at), Qt::MiddleButton, buttons, {});
    QApplication::sendEvent(&view, &event);
}

void measurePan(BenchTable& table, CTarvikView& view, const std::string& which) {
    QElapsedTimer clock;
    double slowest = 0;
    double total = 0;
    QPointF at(kWidth / 2.0, kHeight / 2.0);
    sendMouse(view, QEvent::MouseButtonPress, at, Qt::MiddleButton);
    for (int i = 0; i < kPanFrames; ++i) {
        at += QPointF(3, i % 2 ? 2 : -1);
        clock.start();
        sendMouse(view, QEvent::MouseMove, at, Qt::MiddleButton);
        view.repaint();
        const double ms = millisecondsOf(clock);
        slowest = std::max(slowest, ms);
        total += ms;
    }
    clock.start();
    sendMouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
    view.repaint();
    const double release = millisecondsOf(clock);
    table.row("pan frame, slowest of 60" + which, slowest, "ms", "< 16 ms");
    table.row("pan frame, average" + which, total / kPanFrames, "ms", "reported");
    table.row("pan release, full redraw" + which, release, "ms", "<= 300 ms");
}

} // namespace

int main(int argc, char* argv[]) {
    HeadlessApplication app(argc, argv);
    const Projector projector = Projector::standard();
    const DrawingPalette palette = DrawingPalette::standard();

    BenchTable table("Viewing: 1,000,000 generated lines at 1000 x 800 pixels");
    ShownView large;
    if (!show(large, 1'000'000, projector, palette))
        return 1;
    measureFit(table, *large.view, *large.doc, projector, palette);
    measureWheel(table, *large.view);
    measurePan(table, *large.view, " (image moved)");
    large.view.reset();

    ShownView live;
    if (!show(live, CTarvikView::kLiveRedrawRecords, projector, palette))
        return 1;
    live.view->OnViewFit();
    measurePan(table, *live.view, " (5,000 lines drawn live)");
    return 0;
}
