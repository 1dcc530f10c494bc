#include "step/TabStops.h"

#include "step/ShiftJisDisplay.h"
#include "step/Utf8Display.h"

#include <QList>

namespace {

// The East Asian wide and full-width ranges that the line can hold.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

qsizetype columnsOf(const QString& text) {
    qsizetype columns = 0;
    for (const uint c : text.toUcs4())
        columns += isWide(c) ? 2 : 1;
    return columns;
}

} // namespace

QString decodeWithTabStops(std::string_view bytes, bool utf8) {
    // A TAB byte never lies inside a character in either encoding.
    QString text;
    qsizetype column = 0;
    for (size_t start = 0;;) {
        const size_t tab = bytes.find('\t', start);
        const std::string_view part = bytes.substr(start, tab - start);
        const QString shown = utf8 ? decodeUtf8ForDisplay(part) : decodeShiftJisForDisplay(part);
        // In Shift-JIS a double-byte character is full-width: a byte a column.
        column += utf8 ? columnsOf(shown) : static_cast<qsizetype>(part.size());
        text += shown;
        if (tab == std::string_view::npos)
            return text;
        const qsizetype spaces = kTabStop - column % kTabStop;
        text += QString(spaces, QLatin1Char(' '));
        column += spaces;
        start = tab + 1;
    }
}
