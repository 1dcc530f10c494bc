#include "view/LayeredDrawing.h"

#include "view/ViewCanvas.h"

#include "geometry/ParallelRuns.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMinMovesForLayers = 20000;
constexpr size_t kMaxLayers = 8;
constexpr size_t kMaxLayerBytes = size_t{128} << 20; // taken only while a repaint runs
constexpr size_t kMinMovesPerPointThread = 4096;
constexpr unsigned kMaxPointThreads = 16;
// How many moves a thread draws between two looks at the stop request: a
// millisecond or so.
constexpr size_t kMovesPerStopCheck = 4096;

// Moves first to end - 1, until stop is requested.
void drawRun(ViewCanvas& dc, size_t first, size_t end, const MoveDrawer& drawMove,
             const std::stop_token& stop) {
    for (size_t i = first; i < end; ++i) {
        if ((i - first) % kMovesPerStopCheck == 0 && stop.stop_requested())
            return;
        drawMove(dc, i);
    }
}

// Each layer is made by the thread that draws into it, so that clearing
// the layers runs in parallel too. False when a layer could not be made (no
// memory for it).
bool drawLayers(const ViewCanvas& dc, std::vector<ViewCanvas>& layers, size_t count,
                const MoveDrawer& drawMove, const std::stop_token& stop) {
    const size_t perLayer = (count + layers.size() - 1) / layers.size();
    std::vector<char> made(layers.size(), false);
    runInParallel(static_cast<unsigned>(layers.size()), [&](unsigned t) {
        layers[t] = dc.layer();
        if (layers[t].image().isNull())
            return;
        made[t] = true;
        drawRun(layers[t], std::min(count, t * perLayer), std::min(count, (t + 1) * perLayer),
                drawMove, stop);
    });
    return std::all_of(made.begin(), made.end(), [](char m) { return m; });
}

} // namespace

void drawMovesInOrder(ViewCanvas& dc, size_t count, const MoveDrawer& drawMove,
                      const std::stop_token& stop) {
    const size_t layerBytes = size_t(dc.image().width()) * size_t(dc.image().height()) * 4;
    const unsigned threads =
        count < kMinMovesForLayers
            ? 1
            : unsigned(
                  std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), kMaxLayers,
                                    kMaxLayerBytes / std::max<size_t>(1, layerBytes)}));
    if (threads > 1) {
        std::vector<ViewCanvas> layers(threads);
        if (drawLayers(dc, layers, count, drawMove, stop)) {
            dc.mergeLayers(layers);
            return;
        }
    }
    drawRun(dc, 0, count, drawMove, stop); // one thread draws
}

void tabulateMappingFor(ViewCanvas& dc, const PictureBox& box, size_t points) {
    if (box.isEmpty())
        return;
    const int64_t span = int64_t{box.max.x} - box.min.x + int64_t{box.max.y} - box.min.y + 2;
    if (span <= int64_t(points))
        dc.tabulateMapping(box.min, box.max);
}

unsigned pointThreadsFor(size_t count) {
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const size_t useful = std::max<size_t>(1, count / kMinMovesPerPointThread);
    return static_cast<unsigned>(std::min<size_t>({hardware, kMaxPointThreads, useful}));
}
