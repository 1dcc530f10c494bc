#pragma once

#include <string_view>

// Whether text is well-formed UTF-8: no overlong form, no surrogate, nothing
// beyond U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view text);
