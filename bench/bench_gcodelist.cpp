// The G-code list window on a very long program: the time from an opened
// program to a shown, painted list, and the cost of one step's selection.
#include "BenchTable.h"
#include "HeadlessApplication.h"
#include "ProgramGenerator.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "step/CGCodeListWnd.h"

#include <QElapsedTimer>
#include <QTest>

int main(int argc, char* argv[]) {
    HeadlessApplication app(argc, argv);
    constexpr size_t kLines = 5'000'000;
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::fromBytes(generateProgram(kLines, 7), Projector::standard());
    CTarvikDoc& doc = *owned;

    BenchTable table("G-code list window, 5,000,000 lines");
    QElapsedTimer clock;
    clock.start();
    CGCodeListWnd* wnd = CGCodeListWnd::create(doc, nullptr);
    wnd->resize(240, 800);
    if (!QTest::qWaitForWindowExposed(wnd))
        return 1;
    wnd->list()->viewport()->repaint();
    table.row("created, shown and painted", clock.nsecsElapsed() / 1e6, "ms", "< 500 ms");

    constexpr int kSteps = 2000;
    clock.restart();
    for (int k = 0; k < kSteps; ++k) {
        wnd->selectLine(static_cast<int>(kLines) - 1 - k * 997);
        wnd->list()->viewport()->repaint();
    }
    table.row("one step: select, scroll into view, repaint", clock.nsecsElapsed() / 1e3 / kSteps,
              "us", "< 5 ms");
    delete wnd;
    return 0;
}
