// Drawing speed: full redraws of a large generated program, the first one
// including the arc point cache, and single moves as the step dialog draws them.
#include "BenchTable.h"
#include "ProgramGenerator.h"

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "view/DrawingPalette.h"
#include "view/PathRenderer.h"
#include "view/ViewCanvas.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr size_t kLines = 1000000;
constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr int kRedraws = 5;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The first view's mapping, or one that shows the whole program.
ViewCanvas makeCanvas(const CTarvikDoc& doc, bool fitProgram) {
    ViewCanvas dc;
    dc.resize(kWidth, kHeight);
    dc.setWindowExt(250, 250);
    dc.setViewportOrg(100, 50);
    if (fitProgram) {
        int32_t minX = 0, maxX = 1, minY = 0, maxY = 1;
        for (const MoveRecord& rec : doc.m_moves)
            for (const PicturePoint& p : {rec.startPt, rec.endPt, rec.centerPt}) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        dc.setWindowExt(maxX - minX + 100, maxY - minY + 100);
        const DevicePoint corner = dc.mapping().toDevice({minX - 50, minY - 50});
        dc.setViewportOrg(static_cast<int32_t>(-corner.x), static_cast<int32_t>(-corner.y));
    }
    return dc;
}

double redraw(PathRenderer& renderer, ViewCanvas& dc, const CTarvikDoc& doc) {
    const auto start = std::chrono::steady_clock::now();
    dc.clear();
    renderer.drawPicture(dc, {doc.moveCount() - 1, false, false, {}});
    return secondsSince(start);
}

void measureRedraws(BenchTable& table, const CTarvikDoc& doc, const Projector& projector,
                    const DrawingPalette& palette, bool fit) {
    const std::string where = fit ? " (whole program in view)" : " (first view)";
    PathRenderer renderer(doc, projector, palette);
    ViewCanvas dc = makeCanvas(doc, fit);
    table.row("first full redraw, arc points computed" + where, redraw(renderer, dc, doc), "s",
              "<= 0.6 s");
    std::vector<double> times;
    for (int i = 0; i < kRedraws; ++i)
        times.push_back(redraw(renderer, dc, doc));
    table.row("later full redraw, slowest of 5" + where,
              *std::max_element(times.begin(), times.end()), "s", "<= 0.3 s");
}

void measureSteps(BenchTable& table, const CTarvikDoc& doc, const Projector& projector,
                  const DrawingPalette& palette) {
    PathRenderer renderer(doc, projector, palette);
    ViewCanvas dc = makeCanvas(doc, true);
    renderer.prepareArcs();
    const ArcPointCache& cache = renderer.arcCache();
    table.row("arc point cache, memory per cached arc",
              double(cache.memoryBytes()) / double(std::max<size_t>(1, cache.cachedArcs())),
              "bytes", "reported");
    table.row("arc point cache, memory in all", double(cache.memoryBytes()) / (1 << 20), "MB",
              "reported");

    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < doc.m_moves.size(); ++i)
        renderer.drawRecord(dc, i);
    table.row("single record of the document, average move",
              secondsSince(start) / doc.moveCount() * 1e3, "ms", "< 0.1 ms");

    const auto uncachedStart = std::chrono::steady_clock::now();
    size_t arcs = 0;
    for (const MoveRecord& rec : doc.m_moves) {
        if (!rec.isArc())
            continue;
        renderer.drawRecord(dc, rec); // from its fields, as the step dialog draws it
        ++arcs;
    }
    table.row("single DrawMove (a step), average arc from its fields",
              secondsSince(uncachedStart) / double(std::max<size_t>(1, arcs)) * 1e3, "ms",
              "< 0.1 ms");
}

} // namespace

int main(int argc, char** argv) {
    // The axis letters need a font, and fonts need a GUI application.
    int qtArgc = 3;
    char arg1[] = "-platform";
    char arg2[] = "offscreen";
    char* qtArgv[] = {argv[0], arg1, arg2, nullptr};
    (void)argc;
    const QGuiApplication app(qtArgc, qtArgv);

    const Projector projector = Projector::standard();
    const DrawingPalette palette = DrawingPalette::standard();
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::fromBytes(generateProgram(kLines, 1), projector);
    CTarvikDoc& doc = *owned;

    BenchTable table("Drawing: 1,000,000 generated lines at 1000 x 800 pixels");
    measureRedraws(table, doc, projector, palette, false);
    measureRedraws(table, doc, projector, palette, true);
    measureSteps(table, doc, projector, palette);
    return 0;
}
