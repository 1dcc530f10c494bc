#pragma once

#include <QString>

#include <string_view>

// Display text of a standard program's bytes (UTF-8 when utf8, else
// Shift-JIS) with each TAB shown as spaces up to the next tab stop, every
// kTabStop columns, as an editor shows the line. Columns are those of the
// list's fixed-pitch font: a full-width character takes two.
constexpr int kTabStop = 8;
QString decodeWithTabStops(std::string_view bytes, bool utf8);
