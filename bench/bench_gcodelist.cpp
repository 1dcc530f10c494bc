// The G-code list window on a very long program: the time from an opened
// program to a shown, painted list, and the cost of one step's selection;
// the same opening for a standard program, whose lines show as UTF-8 or
// Shift-JIS.
#include "BenchTable.h"
#include "GCodeGenerator.h"
#include "HeadlessApplication.h"
#include "ProgramGenerator.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "step/CGCodeListWnd.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

constexpr size_t kLines = 5'000'000;

// The list window of doc, created, shown and painted once; null when it
// could not be shown. elapsedMs tells how long that took.
std::unique_ptr<CGCodeListWnd> showList(CTarvikDoc& doc, double& elapsedMs) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<CGCodeListWnd> wnd(CGCodeListWnd::create(doc, nullptr));
    wnd->resize(240, 800);
    if (!QTest::qWaitForWindowExposed(wnd.get()))
        return nullptr;
    wnd->list()->viewport()->repaint();
    elapsedMs = clock.nsecsElapsed() / 1e6;
    return wnd;
}

} // namespace

int main(int argc, char* argv[]) {
    HeadlessApplication app(argc, argv);
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::fromBytes(generateProgram(kLines, 7), Projector::standard());
    CTarvikDoc& doc = *owned;

    BenchTable table("G-code list window, 5,000,000 lines");
    double shownMs = 0;
    const std::unique_ptr<CGCodeListWnd> wnd = showList(doc, shownMs);
    if (!wnd)
        return 1;
    table.row("created, shown and painted", shownMs, "ms", "< 500 ms");

    constexpr int kSteps = 2000;
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < kSteps; ++k) {
        wnd->selectLine(static_cast<int>(kLines) - 1 - k * 997);
        wnd->list()->viewport()->repaint();
    }
    table.row("one step: select, scroll into view, repaint", clock.nsecsElapsed() / 1e3 / kSteps,
              "us", "< 5 ms");

    const std::unique_ptr<CTarvikDoc> standard = CTarvikDoc::fromBytes(
        generateStandardProgram(kLines, 7), Projector::standard(), {.dialect = Dialect::Standard});
    if (!showList(*standard, shownMs))
        return 1;
    table.row("standard program: created, shown and painted", shownMs, "ms", "< 500 ms");
    return 0;
}
