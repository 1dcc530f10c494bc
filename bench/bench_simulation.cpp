// The cutting simulation of a 1,000,000-move finishing program on a field of
// 1,000 by 1,000 cells: the whole program on all cores, the memory of the
// field and of the saved states, and steps forward and back through it.
#include "BenchFiles.h"
#include "BenchTable.h"

#include "simulation/CuttingSimulation.h"
#include "simulation/SimulationStepper.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A ball end mill following a wavy surface over 100 by 100 mm: 1,000 passes
// 0.1 mm apart, each of 1,000 moves of 0.1 mm, rapids between the passes.
ToolPath finishingProgram() {
    ToolPath path;
    path.moves.reserve(1'000'000);
    const auto surface = [](double x, double y) { return -3 + std::sin(x / 10) * std::cos(y / 7); };
    Point3 at{0, 0, 10};
    const auto add = [&](MoveKind kind, Point3 end) {
        PathMove move;
        move.kind = kind;
        move.start = at;
        move.end = end;
        move.line = int32_t(path.moves.size());
        move.tool = 1;
        path.moves.push_back(move);
        at = end;
    };
    for (int pass = 0; pass < 1000 && path.moves.size() < 1'000'000; ++pass) {
        const double y = pass * 0.1;
        const bool forward = pass % 2 == 0;
        for (int step = 0; step < 999 && path.moves.size() < 1'000'000; ++step) {
            const double x = forward ? step * 0.1 : 99.9 - step * 0.1;
            add(MoveKind::Feed, {x, y, surface(x, y)});
        }
        add(MoveKind::Rapid, {at.x, y + 0.1, at.z + 0.5});
    }
    return path;
}

double secondsOf(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main() {
    const ToolPath path = finishingProgram();
    ToolChoice tools;
    tools.add(1, Cutter{Cutter::Shape::BallEnd, 6, 0, 118});
    const Stock stock{{0, 0, -5}, {100, 100, 0}};
    const double cell = HeightField::cellSizeFor(stock);
    size_t cells = 0;
    const double whole = bestSeconds(3, [&] {
        const CuttingResult result = simulateCutting(path, stock, cell, tools);
        cells = result.field.heights().size();
    });

    SimulationStepper stepper(path, stock, cell, tools);
    const int64_t last = int64_t(path.moves.size()) - 1;
    auto t0 = std::chrono::steady_clock::now();
    stepper.moveTo(last);
    const double steppedThrough = secondsOf(t0);
    // From the middle: one move forward, and back by one (from its saved state).
    const int64_t middle = last / 2 + 499;
    stepper.moveTo(middle);
    double forward = 0;
    double backward = 0;
    constexpr int kSteps = 100;
    for (int i = 0; i < kSteps; ++i) {
        t0 = std::chrono::steady_clock::now();
        stepper.moveTo(middle + 1);
        forward = std::max(forward, secondsOf(t0));
        t0 = std::chrono::steady_clock::now();
        stepper.moveTo(middle);
        backward = std::max(backward, secondsOf(t0));
    }

    BenchTable table("Cutting simulation, 1,000,000 moves of a 6 mm ball end mill");
    table.row("cells of the field", double(cells), "cells", "1000 x 1000");
    table.row("threads", double(std::max(1u, std::thread::hardware_concurrency())), "", "");
    table.row("simulate the whole program", whole, "s", "< 5 s");
    table.row("field while stepping", double(stepper.fieldBytes()) / double(cells), "bytes/cell",
              "<= 8 + saved states");
    table.row("saved states after the whole program", double(stepper.savedBytes()) / 1e6, "MB", "");
    table.row("step from the first move to the last", steppedThrough, "s", "");
    table.row("one step forward (slowest of 100)", forward * 1e3, "ms", "< 16 ms");
    table.row("one step back, 999 moves again (slowest of 100)", backward * 1e3, "ms", "");
    return 0;
}
