#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A large, realistic program in the dialect for benchmarks: rapid approaches,
// linear cuts, G2/G3 arcs (about a third of the blocks, radii 1 to 50, sweeps
// spread over 0 to 180 degrees) and some non-motion lines, CR LF line ends,
// about 25 bytes a line. The same seed always gives the same program.
std::string generateProgram(size_t lines, uint32_t seed);
