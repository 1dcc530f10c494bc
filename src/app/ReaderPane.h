#pragma once

#include <QLabel>

class CTarvikDoc;
struct ToolPath;

// The status bar pane that names the reader of the active program ("NCﾃﾞｰﾀ",
// "Gｺｰﾄﾞ (NGC)", "Gｺｰﾄﾞ (Fanuc)"), "旋盤" after it for a lathe's program, and,
// for a standard program with errors, how many of its lines have one
// ("ｴﾗｰ 3 行"). Empty while no program is active.
class ReaderPane : public QLabel {
    Q_OBJECT
public:
    ReaderPane();

    // doc may be null; nothing of it is kept.
    void showFor(const CTarvikDoc* doc);

    // The number of lines with at least one error.
    static int errorLineCount(const ToolPath& path);
};
