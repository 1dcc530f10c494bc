#pragma once

// A shown tool-path view of one example program, and the picture the
// renderer draws for a state and a mapping, to compare the view's image with.
#include "geometry/Projector.h"
#include "document/CTarvikDoc.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"
#include "view/PathRenderer.h"

#include <QScrollBar>
#include <QtTest>

#include <memory>

struct ViewFixture {
    // Reads examples/name and shows its view with a client area of 500 by 500.
    void open(const char* name) {
        doc = CTarvikDoc::read(std::string(DOVRELIN_EXAMPLES "/") + name, projector);
        QVERIFY(doc);
        show();
    }

    // The same for a program given as its text.
    void openText(const QByteArray& text) {
        doc = CTarvikDoc::fromBytes(text.toStdString(), projector);
        show();
    }

    void show() {
        view = std::make_unique<CTarvikView>(*doc, projector, palette);
        setClientSize({500, 500});
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    void close() {
        view.reset();
        doc.reset();
    }

    void setClientSize(QSize size) {
        view->resize(size.width() + view->verticalBar()->sizeHint().width(),
                     size.height() + view->horizontalBar()->sizeHint().height());
        QCOMPARE(view->clientSize(), size);
    }

    QImage picture(const PictureState& state, QSize client = {500, 500},
                   QSizeF extent = CTarvikView::kExtent,
                   QPoint origin = CTarvikView::kOrigin) const {
        ViewCanvas dc;
        dc.resize(client.width(), client.height());
        dc.setWindowExt(extent.width(), extent.height());
        dc.setViewportOrg(origin.x(), origin.y());
        PathRenderer(*doc, projector, palette).drawPicture(dc, state);
        return dc.image();
    }

    // A full redraw of the whole program with the view's mapping as it stands.
    QImage redrawnAsMapped() const {
        return picture({doc->m_nCurrent, view->showsMaxRect(), view->showsWorkpiece(),
                        view->workpieceCorners()},
                       view->clientSize(), view->extent(), view->origin());
    }

    const Projector projector = Projector::standard();
    const DrawingPalette palette = DrawingPalette::standard();
    std::unique_ptr<CTarvikDoc> doc;
    std::unique_ptr<CTarvikView> view;
};
