// Machining figures of a large path: the counts, extents, lengths and time of
// 1,000,000 moves, and the time at the end of every move for stepping; and
// the figures of a 1,000,000-line NC data program as the viewer first shows them.
#include "BenchFiles.h"
#include "BenchTable.h"
#include "ProgramGenerator.h"

#include "geometry/Projector.h"
#include "program/ArcGeometry.h"
#include "document/CTarvikDoc.h"
#include "figures/MachiningFigures.h"
#include "document/ProgramFigures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// Rapid approaches, cuts, arcs and helices in all three planes at a few feeds,
// a dwell every 500 moves and a tool change every 50,000.
ToolPath generatePath(size_t moves, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    ToolPath path;
    path.moves.reserve(moves);
    Point3 at;
    for (size_t i = 0; i < moves; ++i) {
        PathMove move;
        move.start = at;
        move.line = static_cast<int32_t>(i);
        move.feed = 100 + 50 * static_cast<double>(i % 7);
        move.spindle = 8000 + 1000 * static_cast<double>(i % 5);
        const unsigned kind = random() % 10;
        if (kind < 2) {
            move.kind = MoveKind::Rapid;
            move.end = {coordinate(random), coordinate(random), 5};
        } else if (kind < 6) {
            move.kind = MoveKind::Feed;
            move.end = {coordinate(random), coordinate(random), coordinate(random) / 20};
        } else {
            move.kind = MoveKind::Arc;
            move.plane = static_cast<Plane>(kind % 3);
            move.rotation = kind % 2 ? 1 : -1;
            const PlaneAxes axes = axesOf(move.plane);
            const double radius = 1 + std::abs(coordinate(random)) / 2;
            const double a = angle(random);
            move.centre = at;
            move.centre.*axes.u -= radius * std::cos(a);
            move.centre.*axes.v -= radius * std::sin(a);
            move.end = move.centre;
            move.end.*axes.u += radius * std::cos(a + 1);
            move.end.*axes.v += radius * std::sin(a + 1);
            move.end.*axes.n -= 0.5; // a helix
        }
        path.moves.push_back(move);
        at = move.end;
        if (i % 500 == 499)
            path.events.push_back({PathEvent::Kind::Dwell, move.line, int32_t(i + 1), 0.5, 0});
        if (i % 50000 == 0)
            path.events.push_back(
                {PathEvent::Kind::ToolChange, move.line, int32_t(i), 0, int32_t(i / 50000 + 1)});
    }
    return path;
}

} // namespace

int main() {
    const size_t kMoves = 1'000'000;
    const ToolPath path = generatePath(kMoves, 20261220);
    const MachiningOptions options;
    volatile double sink = 0;
    const double figures = bestSeconds(5, [&] {
        const MachiningFigures f = MachiningFigures::compute(path, kMoves, options);
        sink = sink + f.totalSeconds() + f.timeline.secondsAtEnd(kMoves - 1).value_or(0);
    });

    const std::unique_ptr<CTarvikDoc> doc =
        CTarvikDoc::fromBytes(generateProgram(kMoves, 20261220), Projector::standard());
    const double ncData = bestSeconds(5, [&] {
        ProgramFigures program(*doc);
        sink = sink + program.figures(options).rapidLength;
    });

    BenchTable table("Machining figures of a path of 1,000,000 moves (60 % arcs and helices)");
    table.row("all figures, the time of every move included", figures * 1000, "ms", "<= 100");
    table.row("NC data of 1,000,000 lines: its path made and its figures", ncData * 1000, "ms",
              "<= 100");
    table.row("time at the end of every move: memory", kMoves * sizeof(double) / 1e6, "MB", "");
    return 0;
}
