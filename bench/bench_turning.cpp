// A G71 roughing cycle of 1,000 passes: making its moves against reading the
// same moves written out as blocks, one core.
#include "BenchFiles.h"
#include "BenchTable.h"

#include "gcode/GCodeInterpreter.h"
#include "program/ProgramText.h"
#include "turning/StockRemoval.h"

#include <cstdio>
#include <string>

namespace {

// Type I: 1,000 depths of 1 mm from X1002.5 down to the first point at X2.
TurningProfile tallShoulder() {
    return {{2, 2},
            true,
            {{TurningMoveKind::Feed, {-50, 2}, {}}, {TurningMoveKind::Feed, {-50, 1003}, {}}}};
}

std::string writtenOut(const TurningMoves& moves) {
    std::string program = "G18\n";
    char line[64];
    for (const TurningMove& move : moves) {
        std::snprintf(line, sizeof line, "G%d X%.3f Z%.3f\n",
                      move.kind == TurningMoveKind::Rapid ? 0 : 1, move.end.x, move.end.z);
        program += line;
    }
    return program;
}

} // namespace

int main() {
    const TurningPoint start{2, 1002.5};
    const StockRemovalCycle cycle{1, 0.5, 0.2, 0.1, false};
    TurningMoves moves;
    const double cycleSeconds =
        bestSeconds(5, [&] { moves = turningStockRemoval(start, tallShoulder(), cycle); });
    ProgramText text;
    text.assign(writtenOut(moves));
    size_t read = 0;
    const double writtenSeconds =
        bestSeconds(5, [&] { read = GCodeInterpreter::read(text.lines()).moves.size(); });
    BenchTable table("A G71 cycle of 1,000 roughing passes against its " + std::to_string(read) +
                     " moves written out");
    table.row("reading the moves written out", writtenSeconds, "s", "");
    table.row("making the cycle's moves", cycleSeconds, "s", "");
    table.row("cycle / written out", cycleSeconds / writtenSeconds, "x", "<= 1.5");
}
