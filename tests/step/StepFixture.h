#pragma once

#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "step/CGCodeListWnd.h"
#include "step/CStepDlg.h"
#include "support/StandardProgram.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>

#include <functional>

// A program read from bytes (NC data, or standard G-code when asked) and
// shown in its own view, as the step dialog meets it in the viewer.
struct StepFixture {
    explicit StepFixture(const QByteArray& program, Dialect dialect = Dialect::NcData)
        : program(dialect == Dialect::Standard
                      ? readStandardProgram(program, projector)
                      : CTarvikDoc::fromBytes(program.toStdString(), projector)) {
        view.resize(400, 300);
        view.show();
    }

    Projector projector = Projector::standard();
    DrawingPalette palette = DrawingPalette::standard();
    std::unique_ptr<CTarvikDoc> program;
    CTarvikDoc& doc = *program;
    CTarvikView view{doc, projector, palette};
};

// A list window of the fixture's program, marking the lines of the moves a
// step dialog steps to, as an open program's list window does.
inline CGCodeListWnd* listMarking(StepFixture& f) {
    return CGCodeListWnd::create(f.doc, &f.view);
}

// Runs act on the first visible top-level T as soon as it shows, for code
// that opens a modal dialog and waits in it.
template <typename T> void whenShown(std::function<void(T*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<T*>(widget);
            if (found && found->isVisible()) {
                poll->deleteLater();
                poll->stop();
                act(found);
                return;
            }
        }
    });
    poll->start(10);
}
