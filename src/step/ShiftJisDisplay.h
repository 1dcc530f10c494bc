#pragma once

#include <QString>

#include <string_view>

// Display text of program bytes in the Windows Japanese code page (932).
// Only for showing: the program's lines stay bytes everywhere else. Control
// bytes show as their Unicode control pictures, bytes that form no character
// as U+FFFD, so every byte stays visible and nothing is dropped or remapped.
QString decodeShiftJisForDisplay(std::string_view bytes);
