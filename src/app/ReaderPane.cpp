#include "app/ReaderPane.h"

#include "app/ReaderChoice.h"

#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

ReaderPane::ReaderPane() {
    setObjectName(QString::number(Res::kIndicatorReader));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMinimumWidth(fontMetrics().horizontalAdvance(loadString(Res::kStrReaderNcData)) + 8);
}

void ReaderPane::showFor(const CTarvikDoc* doc) {
    if (!doc) {
        clear();
        return;
    }
    QString text = loadString(readerThatRead(*doc).paneText);
    if (doc->m_bTurning)
        text += QLatin1Char(' ') + loadString(Res::kStrReaderLathe);
    if (doc->m_dialect == Dialect::NcData) {
        setText(text);
        return;
    }
    if (const int errors = errorLineCount(doc->m_path))
        text += QLatin1Char(' ') + loadString(Res::kStrErrorLines).arg(errors);
    setText(text);
}

int ReaderPane::errorLineCount(const ToolPath& path) {
    // Diagnostics come in line order: count each line once.
    int lines = 0;
    int last = -1;
    for (const Diagnostic& d : path.diagnostics) {
        if (d.kind == Diagnostic::Kind::Error && d.line != last) {
            ++lines;
            last = d.line;
        }
    }
    return lines;
}
