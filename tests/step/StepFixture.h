#pragma once

#include "geometry/Projector.h"
#include "model/CTarvikDoc.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>

#include <functional>

// A program read from bytes and shown in its own view, as the step dialog
// meets it in the viewer.
struct StepFixture {
    explicit StepFixture(const QByteArray& program) {
        doc.readBytes(program.toStdString(), projector);
        view.resize(400, 300);
        view.show();
    }

    Projector projector = Projector::standard();
    DrawingPalette palette = DrawingPalette::standard();
    CTarvikDoc doc;
    CTarvikView view{doc, projector, palette};
};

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
