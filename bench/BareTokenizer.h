#pragma once

#include <cstddef>
#include <string>

// What reading a program costs at the least: reads the file, splits it into
// lines and converts every number after a letter with from_chars. Returns
// the sum of the numbers, so that nothing is left out.
double bareTokenizer(const std::string& path, size_t& lines);
