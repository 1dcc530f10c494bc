#include "simulation/CuttingSimulation.h"

#include "figures/MachiningFiguresText.h"
#include "program/ParallelRuns.h"
#include "program/PathExtents.h"
#include "simulation/MoveCutting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

namespace {

// The Y range a move's tool can reach, quickly and never too small.
std::pair<double, double> reachInY(const PathMove& move, double radius) {
    double lo = std::min(move.start.y, move.end.y);
    double hi = std::max(move.start.y, move.end.y);
    if (move.kind == MoveKind::Arc) {
        const double around = std::max(std::hypot(move.start.x - move.centre.x, move.start.y - move.centre.y),
                                       std::hypot(move.end.x - move.centre.x, move.end.y - move.centre.y));
        lo = std::min(lo, move.centre.y - around);
        hi = std::max(hi, move.centre.y + around);
    }
    return {lo - radius, hi + radius};
}

struct Band {
    int firstRow = 0;
    int pastRow = 0;
    std::vector<std::pair<int64_t, double>> intrusions; // move, depth
};

void runBand(const ToolPath& path, const ToolChoice& tools, HeightField& field, Band& band) {
    const double bandLo = field.centreY(band.firstRow);
    const double bandHi = field.centreY(band.pastRow - 1);
    for (size_t i = 0; i < path.moves.size(); ++i) {
        const PathMove& move = path.moves[i];
        const Cutter& cutter = tools.cutterOf(move.tool);
        const auto [lo, hi] = reachInY(move, cutter.radius());
        if (hi < bandLo || lo > bandHi)
            continue;
        const CutterSweep sweep(move, cutter);
        if (cuts(move)) {
            cutAlong(sweep, field, band.firstRow, band.pastRow);
        } else if (const double depth = intrusionAlong(sweep, field, band.firstRow, band.pastRow);
                   depth > 0) {
            band.intrusions.emplace_back(int64_t(i), depth);
        }
    }
}

} // namespace

std::optional<Stock> defaultStock(const ToolPath& path, const ToolChoice& tools) {
    std::optional<PathExtents> box;
    double highestCut = 0;
    for (const PathMove& move : path.moves) {
        if (!cuts(move))
            continue;
        if (!box) {
            box.emplace();
            box->min = box->max = move.start;
        }
        box->include(move.start);
        box->include(move);
        highestCut = std::max(highestCut, move.end.z);
    }
    if (!box)
        return std::nullopt;
    const double radius = tools.largestCuttingRadius(path);
    return Stock{{box->min.x - radius, box->min.y - radius, box->min.z},
                 {box->max.x + radius, box->max.y + radius, highestCut}};
}

CuttingResult simulateCutting(const ToolPath& path, const Stock& stock, double cell,
                              const ToolChoice& tools) {
    CuttingResult result{HeightField(stock, cell), {}, tools.notesFor(path)};
    HeightField& field = result.field;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const int bandCount = std::clamp(int(threads), 1, field.rows());
    const int rowsEach = (field.rows() + bandCount - 1) / bandCount;
    std::vector<Band> bands;
    for (int first = 0; first < field.rows(); first += rowsEach)
        bands.push_back({first, std::min(field.rows(), first + rowsEach), {}});
    runInParallel(unsigned(bands.size()),
                  [&](unsigned b) { runBand(path, tools, field, bands[b]); });

    std::map<int64_t, double> deepestOfMove;
    for (const Band& band : bands)
        for (const auto& [move, depth] : band.intrusions)
            deepestOfMove[move] = std::max(deepestOfMove[move], depth);
    std::map<int32_t, double> deepestOfLine;
    for (const auto& [move, depth] : deepestOfMove) {
        const int32_t line = path.moves[size_t(move)].line;
        result.intrusions.push_back({line, move, depth});
        deepestOfLine[line] = std::max(deepestOfLine[line], depth);
    }
    for (const auto& [line, depth] : deepestOfLine)
        result.diagnostics.push_back({line, 1, Diagnostic::Kind::Error,
                                      DiagnosticMessage(DiagnosticId::RapidIntoStock,
                                                        {formatNumber(depth)})});
    std::stable_sort(result.diagnostics.begin(), result.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    return result;
}
