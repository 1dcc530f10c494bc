#pragma once

#include <cstddef>
#include <cstdint>

// How far a reading goes before it stops with an error, so that no program
// exhausts memory or runs for ever.
struct ReadingLimits {
    // Beyond one move a line, a program may make this many moves (canned-cycle
    // repeats, loops).
    size_t extraMoves = 10'000'000;
    // Beyond one block a line, a program may run this many blocks (loops,
    // calls).
    int64_t extraBlocks = 10'000'000;
};
