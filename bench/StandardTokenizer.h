#pragma once

#include <cstddef>
#include <string>

// Reads the file, splits it into lines, skips comments and blanks and converts
// the number after every letter with from_chars: the least any reader of
// standard G-code does. Gives the sum of the numbers and their count.
double standardTokenizer(const std::string& path, size_t& words);
