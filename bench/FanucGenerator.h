#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A large Fanuc program for benchmarks, as Fanuc posts write them: an O
// header, then blocks without spaces, each with its sequence number, lengths
// as whole numbers without a point (least increments), G01 cuts, G00 moves,
// G02/G03 arcs by R, F words, and a macro line every 50 blocks (a setting of
// a common variable, now and then an IF with a jump to the next block). The
// same seed always gives the same program.
std::string generateFanucProgram(size_t lines, uint32_t seed);

// The blocks of a WHILE loop body run passes times, written inside a loop or
// out one after the other; both run the same blocks.
std::string fanucLoop(size_t passes);
std::string fanucLoopWrittenOut(size_t passes);
