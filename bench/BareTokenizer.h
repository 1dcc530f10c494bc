#pragma once

#include <cstddef>
#include <string>

// What reading a program costs at the least: reads the file, splits it into
// lines, skips comments and blanks and converts the number after every letter
// with from_chars. Gives the sum of the numbers, so that nothing is left out,
// and their count.
double bareTokenizer(const std::string& path, size_t& words);
