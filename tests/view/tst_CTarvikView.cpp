// The tool-path view as a widget, driven by real mouse and key events: what
// its image shows after commands, single-move drawing without repaint,
// zooming by dragging, scrolling, restoring and resizing.
#include "ViewFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

struct Mapping {
    QSize extent;
    QPoint origin;
    QPoint positions; // of the horizontal and vertical bars
};

} // namespace

Q_DECLARE_METATYPE(Mapping)

class tst_CTarvikView : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fx.open("contour.ncd"); }
    void cleanup() { m_fx.close(); }
    void showsThePictureOfTheDocument();
    void pictureDrawnBeforehand_data();
    void pictureDrawnBeforehand();
    void drawMoveChangesOnlyTheScreenUntilRedraw();
    void redrawAllShowsEveryRecord();
    void maxRectTogglesWithCheckMark();
    void redrawCommandsAnnounceThePosition();
    void zoomByDragging_data();
    void zoomByDragging();
    void dragGoesOnOutsideTheView();
    void rightButtonCancelsTheDrag();
    void scrolling_data();
    void scrolling();
    void barsShowAnOriginOutsideTheirRangeAtTheEnd();
    void clickingTheBarScrollsAPage();
    void restoreAfterZoomsAndScrolls();
    void resizeKeepsTheOrigin();

private:
    void verifyMapping(const Mapping& expected);
    QImage picture(int current, bool maxRect = false) const {
        return m_fx.picture({current, maxRect, false, {}});
    }

    ViewFixture m_fx;
};

// The view's mapping, its bars, and a picture drawn with that mapping.
void tst_CTarvikView::verifyMapping(const Mapping& expected) {
    QCOMPARE(m_fx.view->extent(), expected.extent);
    QCOMPARE(m_fx.view->origin(), expected.origin);
    QCOMPARE(QPoint(m_fx.view->horizontalBar()->value(), m_fx.view->verticalBar()->value()),
             expected.positions);
    QCOMPARE(m_fx.view->canvas().image(),
             m_fx.picture({m_fx.doc->m_nCurrent, false, false, {}}, m_fx.view->clientSize(),
                          expected.extent, expected.origin));
}

void tst_CTarvikView::showsThePictureOfTheDocument() {
    QCOMPARE(m_fx.view->canvas().image(), picture(m_fx.doc->moveCount() - 1));
    // What the screen shows is the image.
    QCOMPARE(m_fx.view->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 500, 500),
             m_fx.view->canvas().image());
    m_fx.doc->m_nCurrent = 3;
    m_fx.view->invalidateAll();
    QCOMPARE(m_fx.view->canvas().image(), picture(3));
}

void tst_CTarvikView::pictureDrawnBeforehand_data() {
    QTest::addColumn<bool>("standard");     // the program, else NC data
    QTest::addColumn<int>("positionShift"); // of the picture's position from the document's
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("shown");
    for (const bool standard : {false, true}) {
        const char* kind = standard ? "standard G-code" : "NC data";
        QTest::addRow("%s, fits the new view", kind) << standard << 0 << QSize(500, 500) << true;
        QTest::addRow("%s, another position", kind) << standard << -1 << QSize(500, 500) << false;
        QTest::addRow("%s, another size", kind) << standard << 0 << QSize(400, 500) << false;
    }
}

// A new view shows a picture drawn beforehand only when it is the one the
// view would draw (a marked pixel tells it from a redraw), and only first.
void tst_CTarvikView::pictureDrawnBeforehand() {
    QFETCH(bool, standard);
    QFETCH(int, positionShift);
    QFETCH(QSize, client);
    QFETCH(bool, shown);
    const std::unique_ptr<CTarvikDoc> standardDoc =
        standard ? CTarvikDoc::fromBytes("G0 X10 Y10\nG1 X40 Z-2 F100\nG2 X60 Y30 R20\n",
                                         m_fx.projector, {Dialect::Standard})
                 : nullptr;
    CTarvikDoc& doc = standard ? *standardDoc : *m_fx.doc;
    constexpr QRgb kMark = qRgb(255, 0, 255);
    PictureState state = CTarvikView::firstState(doc);
    state.current += positionShift;
    ProgramPicture program(doc, m_fx.projector, m_fx.palette);
    CTarvikView::DrawnPicture drawn{CTarvikView::firstCanvas(program, client), state};
    QVERIFY(program.drawPicture(drawn.canvas, state));
    drawn.canvas.setPixel({0, 0}, kMark);

    CTarvikView view(doc, m_fx.projector, m_fx.palette);
    view.adoptPrepared(program.takePrepared());
    view.adoptPicture(std::move(drawn));
    view.resize(500 + view.verticalBar()->sizeHint().width(),
                500 + view.horizontalBar()->sizeHint().height());
    QCOMPARE(CTarvikView::clientSizeFor(view.size()), QSize(500, 500));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage first = view.canvas().image();
    // Redrawn with the points prepared beforehand, as drawn afresh.
    view.invalidateAll();
    QImage expected = view.canvas().image();
    ProgramPicture fresh(doc, m_fx.projector, m_fx.palette);
    ViewCanvas redrawn = CTarvikView::firstCanvas(fresh, {500, 500});
    fresh.drawPicture(redrawn, CTarvikView::firstState(doc));
    QCOMPARE(expected, redrawn.image());
    if (shown)
        expected.setPixel(CTarvikView::kOrigin, kMark);
    QCOMPARE(first, expected);
}

void tst_CTarvikView::drawMoveChangesOnlyTheScreenUntilRedraw() {
    const QImage full = m_fx.view->canvas().image();
    ViewCanvas& dc = m_fx.view->canvas();
    dc.setRasterOp(ViewCanvas::RasterOp::Xor);
    const int last = m_fx.doc->moveCount() - 1;
    m_fx.view->DrawMove(dc, last);
    m_fx.view->showCanvas();
    QVERIFY(m_fx.view->canvas().image() != full);
    m_fx.view->repaint(); // an expose copies the image, it does not redraw
    QVERIFY(m_fx.view->canvas().image() != full);
    m_fx.view->OnViewRedrawCurrent();
    QCOMPARE(m_fx.view->canvas().image(), full);
}

void tst_CTarvikView::redrawAllShowsEveryRecord() {
    m_fx.doc->m_nCurrent = -1;
    m_fx.view->invalidateAll();
    QCOMPARE(m_fx.view->canvas().image(), picture(-1));
    m_fx.view->OnViewRedrawAll();
    QCOMPARE(m_fx.doc->m_nCurrent, m_fx.doc->moveCount() - 1);
    QCOMPARE(m_fx.view->canvas().image(), picture(m_fx.doc->moveCount() - 1));

    CTarvikDoc empty;
    CTarvikView emptyView(empty, m_fx.projector, m_fx.palette);
    emptyView.OnViewRedrawAll();
    QCOMPARE(empty.m_nCurrent, -1);
}

void tst_CTarvikView::maxRectTogglesWithCheckMark() {
    const QImage first = m_fx.view->canvas().image();
    m_fx.view->OnViewMaxRect();
    QVERIFY(m_fx.view->showsMaxRect());
    QCOMPARE(m_fx.view->canvas().image(), picture(m_fx.doc->moveCount() - 1, true));
    m_fx.view->OnViewMaxRect();
    QVERIFY(!m_fx.view->showsMaxRect());
    QCOMPARE(m_fx.view->canvas().image(), first);
}

void tst_CTarvikView::redrawCommandsAnnounceThePosition() {
    QSignalSpy announced(m_fx.view.get(), &CTarvikView::positionChanged);
    m_fx.doc->m_nCurrent = 7;
    m_fx.view->OnViewRedrawCurrent();
    m_fx.view->OnViewRedrawAll();
    m_fx.doc->m_nCurrent = -1;
    m_fx.view->OnViewRedrawCurrent();
    const int last = m_fx.doc->moveCount() - 1;
    QCOMPARE(announced, (QList<QList<QVariant>>{{7, 7}, {last, -1}, {-1, -1}}));
    QCOMPARE(m_fx.doc->m_nCurrent, -1);
}

void tst_CTarvikView::zoomByDragging_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<Mapping>("expected");
    QTest::newRow("from the origin")
        << QPoint(100, 50) << QPoint(200, 100) << Mapping{{50, 25}, {100, 50}, {100, 50}};
    QTest::newRow("inside") << QPoint(120, 90) << QPoint(220, 140)
                            << Mapping{{50, 25}, {0, -350}, {200, 450}};
    QTest::newRow("reversed") << QPoint(220, 140) << QPoint(120, 90)
                              << Mapping{{50, 25}, {0, -350}, {200, 450}};
    QTest::newRow("click without a drag")
        << QPoint(300, 250) << QPoint(300, 250) << Mapping{{250, 250}, {100, 50}, {100, 50}};
    QTest::newRow("zero height") << QPoint(150, 80) << QPoint(250, 80)
                                 << Mapping{{250, 250}, {50, 20}, {150, 80}};
    QTest::newRow("origin beyond the bars")
        << QPoint(60, 50) << QPoint(160, 150) << Mapping{{50, 50}, {300, 50}, {0, 50}};
}

void tst_CTarvikView::zoomByDragging() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(Mapping, expected);
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, press);
    QTest::mouseMove(m_fx.view.get(), (press + release) / 2);
    QTest::mouseMove(m_fx.view.get(), release);
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, release);
    verifyMapping(expected);
}

// The mouse stays with the view: a release far outside still zooms, and the
// rectangle reaching beyond the client area shrinks the picture.
void tst_CTarvikView::dragGoesOnOutsideTheView() {
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, {100, 50});
    QCOMPARE(QWidget::mouseGrabber(), m_fx.view.get());
    QTest::mouseMove(m_fx.view.get(), {1100, 1050});
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, {1100, 1050});
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    verifyMapping({{500, 500}, {100, 50}, {100, 50}});
}

void tst_CTarvikView::rightButtonCancelsTheDrag() {
    const QImage before = m_fx.view->canvas().image();
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, {120, 90});
    QTest::mouseMove(m_fx.view.get(), {300, 260});
    QVERIFY(m_fx.view->canvas().image() != before); // the band
    QTest::mousePress(m_fx.view.get(), Qt::RightButton, {}, {300, 260});
    QCOMPARE(m_fx.view->canvas().image(), before);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, {300, 260});
    verifyMapping({{250, 250}, {100, 50}, {100, 50}});
}

void tst_CTarvikView::scrolling_data() {
    QTest::addColumn<int>("startH"); // thumb released there first
    QTest::addColumn<int>("startV");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("positions");
    QTest::newRow("line right") << -1 << -1 << int(Qt::Key_Right) << false << QPoint(101, 50);
    QTest::newRow("line up") << -1 << -1 << int(Qt::Key_Up) << false << QPoint(100, 49);
    QTest::newRow("line left at 0") << 0 << -1 << int(Qt::Key_Left) << false << QPoint(0, 50);
    QTest::newRow("page left at 10") << 10 << -1 << int(Qt::Key_Left) << true << QPoint(0, 50);
    QTest::newRow("page right at 1190")
        << 1190 << -1 << int(Qt::Key_Right) << true << QPoint(1200, 50);
    QTest::newRow("line right at 1200")
        << 1200 << -1 << int(Qt::Key_Right) << false << QPoint(1200, 50);
    QTest::newRow("page down at 590") << -1 << 590 << int(Qt::Key_Down) << true << QPoint(100, 600);
    QTest::newRow("thumb released at 600") << 600 << -1 << 0 << false << QPoint(600, 50);
}

void tst_CTarvikView::scrolling() {
    QFETCH(int, startH);
    QFETCH(int, startV);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, positions);
    if (startH >= 0)
        m_fx.view->OnHScroll(ScrollCode::ThumbPosition, startH);
    if (startV >= 0)
        m_fx.view->OnVScroll(ScrollCode::ThumbPosition, startV);
    if (key)
        QTest::keyClick(m_fx.view.get(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    verifyMapping({{250, 250}, {200 - positions.x(), 100 - positions.y()}, positions});
}

// After a zoom puts the origin where the bar cannot show it, the bar shows
// its nearer end, and a scroll moves the picture from where it is: a step
// toward the range moves it by the step, a step away does nothing.
void tst_CTarvikView::barsShowAnOriginOutsideTheirRangeAtTheEnd() {
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, {60, 50});
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, {160, 150});
    verifyMapping({{50, 50}, {300, 50}, {0, 50}});
    QTest::keyClick(m_fx.view.get(), Qt::Key_Right);
    verifyMapping({{50, 50}, {299, 50}, {0, 50}});
    QTest::keyClick(m_fx.view.get(), Qt::Key_Left);
    verifyMapping({{50, 50}, {299, 50}, {0, 50}});
    QTest::keyClick(m_fx.view.get(), Qt::Key_Right, Qt::ShiftModifier);
    verifyMapping({{50, 50}, {279, 50}, {0, 50}});
    m_fx.view->OnHScroll(ScrollCode::ThumbPosition, 30); // the box says where
    verifyMapping({{50, 50}, {170, 50}, {30, 50}});
}

void tst_CTarvikView::clickingTheBarScrollsAPage() {
    QScrollBar* bar = m_fx.view->horizontalBar();
    // Right of the box, which stands near the left end, and left of the arrow.
    const QPoint addPage(bar->width() * 3 / 4, bar->height() / 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, addPage);
    verifyMapping({{250, 250}, {80, 50}, {120, 50}});
    QWheelEvent wheel(QPointF(10, 5), bar->mapToGlobal(QPointF(10, 5)), {}, {0, -120}, Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel); // no wheel: nothing moves
    verifyMapping({{250, 250}, {80, 50}, {120, 50}});
}

void tst_CTarvikView::restoreAfterZoomsAndScrolls() {
    const QImage first = m_fx.view->canvas().image();
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, {120, 90});
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, {220, 140});
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, {400, 300});
    QTest::keyClick(m_fx.view.get(), Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(m_fx.view->canvas().image() != first);
    m_fx.view->OnViewRestore();
    verifyMapping({{250, 250}, {100, 50}, {100, 50}});
    QCOMPARE(m_fx.view->canvas().image(), first);
}

void tst_CTarvikView::resizeKeepsTheOrigin() {
    m_fx.setClientSize({1000, 500});
    verifyMapping({{250, 250}, {100, 50}, {100, 50}});
    const DevicePoint p = m_fx.view->canvas().mapping().toDevice({50, 25});
    QCOMPARE(QPoint(int(p.x), int(p.y)), QPoint(300, 100)); // scale 4 and 2
    const QImage wide = m_fx.view->canvas().image();
    m_fx.view->resize(m_fx.view->width(), 0); // collapsed: nothing changes
    QCOMPARE(m_fx.view->canvas().image(), wide);
}

QTEST_MAIN(tst_CTarvikView)
#include "tst_CTarvikView.moc"
