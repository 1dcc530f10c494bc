// Reading Fanuc programs: a generated 1,000,000-line program against the bare
// tokenizer over the same bytes, one core; a WHILE loop run 1,000,000 times
// against the same blocks written out.
#include "BareTokenizer.h"
#include "BenchFiles.h"
#include "BenchTable.h"
#include "FanucGenerator.h"

#include "gcode/FanucProfile.h"
#include "gcode/GCodeInterpreter.h"
#include "program/ProgramText.h"

#include <cstdio>
#include <string>

namespace {

size_t readFanuc(const ProgramText& text) {
    GCodeOptions options;
    options.profile = &fanucProfile();
    return GCodeInterpreter::read(text.lines(), options).moves.size();
}

void largeProgram() {
    const size_t kLines = 1'000'000;
    const std::string program = generateFanucProgram(kLines, 20270101);
    const std::string path = writeTemp(program, "fanuc-1m.nc");
    const double bare = bestTokenizerSeconds(path);
    size_t moves = 0;
    const double reading = bestSeconds(5, [&] {
        ProgramText text;
        text.readFile(path);
        moves = readFanuc(text);
    });
    std::remove(path.c_str());
    BenchTable table("Reading a generated Fanuc program of 1,000,000 lines (" +
                     std::to_string(program.size() / 1000000) + " MB, " + std::to_string(moves) +
                     " moves)");
    table.row("bare tokenizer (read, split, comments, from_chars)", bare, "s", "");
    table.row("reading the Fanuc program", reading, "s", "<= 3x tokenizer");
    table.row("reading / tokenizer", reading / bare, "x", "<= 3");
}

void loopAgainstWrittenOut() {
    const size_t kPasses = 1'000'000;
    ProgramText loop;
    loop.assign(fanucLoop(kPasses));
    ProgramText flat;
    flat.assign(fanucLoopWrittenOut(kPasses));
    size_t loopMoves = 0;
    size_t flatMoves = 0;
    GCodeOptions options;
    options.profile = &fanucProfile();
    options.extraBlocks = 10 * kPasses;
    options.extraMoves = 10 * kPasses;
    const double flatSeconds = bestSeconds(3, [&] {
        flatMoves = GCodeInterpreter::read(flat.lines(), options).moves.size();
    });
    const double loopSeconds = bestSeconds(3, [&] {
        loopMoves = GCodeInterpreter::read(loop.lines(), options).moves.size();
    });
    BenchTable table("A WHILE loop run 1,000,000 times against its blocks written out (" +
                     std::to_string(loopMoves) + " and " + std::to_string(flatMoves) + " moves)");
    table.row("reading the blocks written out", flatSeconds, "s", "");
    table.row("reading the loop", loopSeconds, "s", "<= 2x written out");
    table.row("loop / written out", loopSeconds / flatSeconds, "x", "<= 2");
}

} // namespace

int main() {
    largeProgram();
    loopAgainstWrittenOut();
    return 0;
}
