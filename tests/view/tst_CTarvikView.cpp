// The tool-path view as a widget: what its image shows after commands,
// single-move drawing without repaint, and resizing.
#include "geometry/Projector.h"
#include "model/CTarvikDoc.h"
#include "view/CTarvikView.h"
#include "view/DrawingPalette.h"
#include "view/PathRenderer.h"

#include <QAction>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);

} // namespace

class tst_CTarvikView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsThePictureOfTheDocument();
    void drawMoveChangesOnlyTheScreenUntilRedraw();
    void redrawAllShowsEveryRecord();
    void maxRectTogglesWithCheckMark();

private:
    // Gives the view a client area of the given size.
    void setClientSize(QSize size);
    QImage picture(int current, bool maxRect = false) const;

    const Projector m_projector = Projector::standard();
    const DrawingPalette m_palette = DrawingPalette::standard();
    std::unique_ptr<CTarvikDoc> m_doc;
    std::unique_ptr<CTarvikView> m_view;
};

void tst_CTarvikView::init() {
    m_doc = std::make_unique<CTarvikDoc>();
    QVERIFY(m_doc->readFile(DOVRELIN_EXAMPLES "/contour.ncd", m_projector));
    m_view = std::make_unique<CTarvikView>(*m_doc, m_projector, m_palette);
    setClientSize({500, 500});
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void tst_CTarvikView::cleanup() {
    m_view.reset();
    m_doc.reset();
}

void tst_CTarvikView::setClientSize(QSize size) {
    m_view->resize(size.width() + m_view->verticalBar()->sizeHint().width(),
                   size.height() + m_view->horizontalBar()->sizeHint().height());
    QCOMPARE(m_view->clientSize(), size);
}

QImage tst_CTarvikView::picture(int current, bool maxRect) const {
    ViewCanvas dc;
    dc.resize(500, 500);
    dc.setWindowExt(250, 250);
    dc.setViewportOrg(100, 50);
    PathRenderer(*m_doc, m_projector, m_palette).drawPicture(dc, {current, maxRect, false, {}});
    return dc.image();
}

void tst_CTarvikView::showsThePictureOfTheDocument() {
    QCOMPARE(m_view->canvas().image(), picture(m_doc->moveCount() - 1));
    // What the screen shows is the image.
    QCOMPARE(m_view->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 500, 500),
             m_view->canvas().image());
    m_doc->m_nCurrent = 3;
    m_view->invalidateAll();
    QCOMPARE(m_view->canvas().image(), picture(3));
}

void tst_CTarvikView::drawMoveChangesOnlyTheScreenUntilRedraw() {
    const QImage full = m_view->canvas().image();
    ViewCanvas& dc = m_view->canvas();
    dc.setRasterOp(ViewCanvas::RasterOp::Xor);
    const int last = m_doc->moveCount() - 1;
    m_view->DrawMove(dc, m_doc->m_moves[last]);
    m_view->showCanvas();
    QVERIFY(m_view->canvas().image() != full);
    m_view->repaint(); // an expose copies the image, it does not redraw
    QVERIFY(m_view->canvas().image() != full);
    m_view->OnViewRedrawCurrent();
    QCOMPARE(m_view->canvas().image(), full);
}

void tst_CTarvikView::redrawAllShowsEveryRecord() {
    m_doc->m_nCurrent = -1;
    m_view->invalidateAll();
    QCOMPARE(m_view->canvas().image(), picture(-1));
    m_view->OnViewRedrawAll();
    QCOMPARE(m_doc->m_nCurrent, m_doc->moveCount() - 1);
    QCOMPARE(m_view->canvas().image(), picture(m_doc->moveCount() - 1));

    CTarvikDoc empty;
    CTarvikView emptyView(empty, m_projector, m_palette);
    emptyView.OnViewRedrawAll();
    QCOMPARE(empty.m_nCurrent, -1);
}

void tst_CTarvikView::maxRectTogglesWithCheckMark() {
    const QImage first = m_view->canvas().image();
    QAction action;
    m_view->OnViewMaxRect();
    m_view->OnUpdateViewMaxRect(&action);
    QVERIFY(action.isChecked());
    QCOMPARE(m_view->canvas().image(), picture(m_doc->moveCount() - 1, true));
    m_view->OnViewMaxRect();
    m_view->OnUpdateViewMaxRect(&action);
    QVERIFY(!action.isChecked());
    QCOMPARE(m_view->canvas().image(), first);
}

QTEST_MAIN(tst_CTarvikView)
#include "tst_CTarvikView.moc"
