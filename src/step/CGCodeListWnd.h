#pragma once

// CONTRACT STUB: the G-code list window. The shell work replaces the body;
// the step dialog and the view's redraw commands use only the two functions
// at the end.
#include <QWidget>

class CTarvikDoc;

class CGCodeListWnd : public QWidget {
    Q_OBJECT
public:
    explicit CGCodeListWnd(CTarvikDoc& doc);
    // Selects line k and scrolls it into view; -1 (or an index that names no
    // line) clears the selection.
    void selectLine(int k);

private:
    CTarvikDoc& m_doc;
};

// True while the document's list window is open.
bool IsGCodeListOpen(const CTarvikDoc& doc);
// Selects line k in the document's list window when it is open; nothing otherwise.
void selectGCodeLine(const CTarvikDoc& doc, int k);
