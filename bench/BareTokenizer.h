#pragma once

#include <cstddef>
#include <string>

// What reading a program costs at the least: reads the file, splits it into
// lines, skips comments and blanks and converts the number after every letter
// with from_chars. Gives the sum of the numbers, so that nothing is left out,
// and their count.
double bareTokenizer(const std::string& path, size_t& words);

// The best of five runs of the bare tokenizer over the file at path, in seconds:
// what each reading is measured against.
double bestTokenizerSeconds(const std::string& path);
