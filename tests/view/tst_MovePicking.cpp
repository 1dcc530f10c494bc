// Picking a move with a click in each view, the highlight painted over the
// picture, the tool's marker, and the picture left exact beneath them.
#include "ViewFixture.h"

#include "document/CTarvikDoc.h"
#include "view/PictureOverlay.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

namespace {

// Cuts that no view draws over each other at their middles; the first
// runs under the X axis mark in the top and front views.
const QByteArray kCuts = "G1 X10 Y0 Z0 F600\n"
                         "G1 X10 Y10 Z-5\n"
                         "G1 X0 Y10 Z-5\n"
                         "G1 Z0\n";

// A rectangle whose last rapid runs back over the first cut, then an arc.
const QByteArray kOverlaps = "G1 X10 F600\n"    // move 0, under the X axis mark
                             "G1 Y10\n"         // move 1
                             "G0 X0 Y0\n"       // move 2, diagonal
                             "G0 X10\n"         // move 3: the same pixels as move 0
                             "G1 Y10\n"         // move 4
                             "G3 X0 I-5 F250\n" // move 5: half circle over y=10
                             "G0 X0 Y0\n";

QImage onScreen(QWidget& view, QSize client) {
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect({0, 0}, client));
}

} // namespace

class tst_MovePicking : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        m_fx.close(); // the view leaves the window first
        m_window.reset();
    }
    void clickPicksTheMoveInEachView_data();
    void clickPicksTheMoveInEachView();
    void nearestShownMoveWins_data();
    void nearestShownMoveWins();
    void pickedMoveIsNamedInTheStatusBar();
    void pickInFanucProgram();
    void pickInNcData_data();
    void pickInNcData();
    void escapeAndEmptySpaceEndThePick();
    void dragStillZooms();
    void highlightIsPaintedOverThePicture();
    void highlightOfALine();
    void markerStandsAtTheCurrentMoveWhileStepping();

private:
    void openStandard(const QByteArray& text, PlaneView view = PlaneView::Top,
                      GCodeDialect reader = GCodeDialect::ByContent);
    // The pixel of machine point (x, y, z) in the view as it is mapped now.
    QPoint pixelOf(double x, double y, double z) const;
    void clickAt(QPoint pixel) { QTest::mouseClick(m_fx.view.get(), Qt::LeftButton, {}, pixel); }

    ViewFixture m_fx;
    std::unique_ptr<QMainWindow> m_window; // its status bar takes the view's tips
};

void tst_MovePicking::openStandard(const QByteArray& text, PlaneView view, GCodeDialect reader) {
    ReadOptions options{Dialect::Standard};
    options.gcodeDialect = reader;
    options.noPoint = NoPointUnit::Millimetre; // the programs' lengths have no point
    m_fx.doc = CTarvikDoc::fromBytes(text.toStdString(), m_fx.projector, options);
    m_window = std::make_unique<QMainWindow>();
    m_fx.view = std::make_unique<CTarvikView>(*m_fx.doc, m_fx.projector, m_fx.palette);
    m_window->setCentralWidget(m_fx.view.get());
    m_window->statusBar();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_fx.setClientSize({500, 500});
    const std::pair<PlaneView, void (CTarvikView::*)()> commands[] = {
        {PlaneView::Iso, &CTarvikView::OnViewIso},
        {PlaneView::Top, &CTarvikView::OnViewTop},
        {PlaneView::Front, &CTarvikView::OnViewFront},
        {PlaneView::Side, &CTarvikView::OnViewSide}};
    for (const auto& [plane, command] : commands)
        if (plane == view)
            (m_fx.view.get()->*command)();
    m_fx.view->OnViewFit();
}

QPoint tst_MovePicking::pixelOf(double x, double y, double z) const {
    const ViewProjection projection(m_fx.projector, m_fx.view->planeView(),
                                    m_fx.doc->m_dialect != Dialect::NcData ||
                                            m_fx.view->planeView() != PlaneView::Iso
                                        ? PictureUnit::Fine
                                        : PictureUnit::Millimetre);
    const DevicePoint p = m_fx.view->canvas().mapping().toDevice(projection.project(x, y, z));
    return QPoint(int(p.x), int(p.y));
}

void tst_MovePicking::clickPicksTheMoveInEachView_data() {
    QTest::addColumn<PlaneView>("view");
    QTest::addColumn<int>("move");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    for (const auto& [name, view] : {std::pair("iso", PlaneView::Iso),
                                     {"top", PlaneView::Top},
                                     {"front", PlaneView::Front},
                                     {"side", PlaneView::Side}})
        QTest::addRow("%s, second cut", name) << view << 1 << 10.0 << 5.0 << -2.5;
    QTest::newRow("top, under the axis mark") << PlaneView::Top << 0 << 5.0 << 0.0 << 0.0;
    QTest::newRow("front, under the axis mark") << PlaneView::Front << 0 << 5.0 << 0.0 << 0.0;
    QTest::newRow("top, third cut") << PlaneView::Top << 2 << 5.0 << 10.0 << -5.0;
}

void tst_MovePicking::clickPicksTheMoveInEachView() {
    QFETCH(PlaneView, view);
    QFETCH(int, move);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    openStandard(kCuts, view);
    QSignalSpy picked(m_fx.view.get(), &CTarvikView::movePicked);
    // Beside the move, within reach.
    clickAt(pixelOf(x, y, z) + QPoint(3, 4));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked[0][0].toInt(), move);
    QCOMPARE(picked[0][1].toInt(), move); // one move a line
    QCOMPARE(m_fx.view->highlightedMoves(), std::vector<int>{move});
}

void tst_MovePicking::nearestShownMoveWins_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<QPointF>("at"); // machine X and Y, top view
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("expected");
    QTest::newRow("equally near: the later") << 6 << QPointF(5, 0) << QPoint(0, 2) << 3;
    QTest::newRow("the later not drawn yet") << 2 << QPointF(5, 0) << QPoint(0, 2) << 0;
    // On the diagonal, three pixels above the first cut and the rapid over it.
    QTest::newRow("nearer of two") << 6 << QPointF(0, 0) << QPoint(3, -3) << 2;
    QTest::newRow("six pixels away") << 6 << QPointF(5, 0) << QPoint(0, 6) << 3;
    QTest::newRow("seven pixels away") << 6 << QPointF(5, 0) << QPoint(0, 7) << -1;
    QTest::newRow("nothing drawn") << -1 << QPointF(5, 0) << QPoint(0, 0) << -1;
    QTest::newRow("the arc's top") << 6 << QPointF(5, 15) << QPoint(1, -1) << 5;
}

void tst_MovePicking::nearestShownMoveWins() {
    QFETCH(int, current);
    QFETCH(QPointF, at);
    QFETCH(QPoint, offset);
    QFETCH(int, expected);
    openStandard(kOverlaps);
    m_fx.doc->m_nCurrent = current;
    m_fx.view->invalidateAll();
    QCOMPARE(m_fx.view->moveAt(pixelOf(at.x(), at.y(), 0) + offset), expected);
}

void tst_MovePicking::pickedMoveIsNamedInTheStatusBar() {
    openStandard(kOverlaps);
    clickAt(pixelOf(5, 15, 0));
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("行 6  G3  X 0.000 Y 10.000 Z 0.000  F 250"));
    clickAt(pixelOf(7, 7, 0)); // the diagonal rapid: no feed
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("行 3  G0  X 0.000 Y 0.000 Z 0.000"));
    // The pointer's coordinates have the pane while it moves; leaving the
    // view gives it back to the pick.
    QTest::mouseMove(m_fx.view.get(), {20, 20});
    QCOMPARE(m_window->statusBar()->currentMessage().left(2), QStringLiteral("X "));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_fx.view.get(), &leave);
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("行 3  G0  X 0.000 Y 0.000 Z 0.000"));
}

// A Fanuc-family program is picked in its own path, feeds and all.
void tst_MovePicking::pickInFanucProgram() {
    openStandard(kOverlaps, PlaneView::Top, GCodeDialect::Fanuc);
    QSignalSpy picked(m_fx.view.get(), &CTarvikView::movePicked);
    clickAt(pixelOf(5, 15, 0));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked[0][0].toInt(), 5);
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("行 6  G3  X 0.000 Y 10.000 Z 0.000  F 250"));
}

void tst_MovePicking::pickInNcData_data() {
    QTest::addColumn<bool>("top");
    QTest::newRow("axonometric, from the records") << false;
    QTest::newRow("top, from the path") << true;
}

// contour.ncd line 5 (index 4) is a G3 arc from (70, -10) to (80, -20)
// about (80, -10).
void tst_MovePicking::pickInNcData() {
    QFETCH(bool, top);
    m_fx.open("contour.ncd");
    m_window = std::make_unique<QMainWindow>();
    m_window->setCentralWidget(m_fx.view.get());
    m_window->statusBar();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_fx.setClientSize({500, 500});
    if (top)
        m_fx.view->OnViewTop();
    m_fx.view->OnViewFit();
    const double a = 3.14159265 * 5 / 4; // half way round
    QSignalSpy picked(m_fx.view.get(), &CTarvikView::movePicked);
    clickAt(pixelOf(80 + 10 * std::cos(a), -10 + 10 * std::sin(a), -3));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked[0][0].toInt(), 4);
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("行 5  G3  X 80.000 Y -20.000 Z -3.000"));
}

void tst_MovePicking::escapeAndEmptySpaceEndThePick() {
    openStandard(kOverlaps);
    clickAt(pixelOf(10, 5, 0));
    QCOMPARE(m_fx.view->highlightedMoves(), std::vector<int>{4});
    QTest::keyClick(m_fx.view.get(), Qt::Key_Escape);
    QVERIFY(m_fx.view->highlightedMoves().empty());
    QVERIFY(m_window->statusBar()->currentMessage().isEmpty());
    clickAt(pixelOf(10, 5, 0));
    clickAt(pixelOf(3, 7, 0));
    QVERIFY(m_fx.view->highlightedMoves().empty());
}

// A press and release more than three pixels apart are still a zoom band;
// within three, a click that keeps the mapping.
void tst_MovePicking::dragStillZooms() {
    openStandard(kOverlaps);
    const QSizeF extent = m_fx.view->extent();
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(m_fx.view.get(), {102, 102});
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, {102, 102});
    QCOMPARE(m_fx.view->extent(), extent);
    QTest::mousePress(m_fx.view.get(), Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(m_fx.view.get(), {200, 180});
    QTest::mouseRelease(m_fx.view.get(), Qt::LeftButton, {}, {200, 180});
    QVERIFY(m_fx.view->extent().width() < extent.width());
}

// The highlight covers the move's pixels on the screen in its own colour;
// the view's own image, which stepping draws into, stays the plain picture.
void tst_MovePicking::highlightIsPaintedOverThePicture() {
    openStandard(kOverlaps);
    const QImage plain = m_fx.view->canvas().image();
    clickAt(pixelOf(10, 5, 0));
    QCOMPARE(m_fx.view->canvas().image(), plain);
    const QImage shown = onScreen(*m_fx.view, m_fx.view->clientSize());
    const QPoint mid = pixelOf(10, 5, 0);
    for (const QPoint p : {mid, mid + QPoint(1, 0), mid + QPoint(-1, 0), pixelOf(10, 2, 0)})
        QCOMPARE(shown.pixel(p), PictureOverlay::kHighlight);
    // Elsewhere the picture shows as drawn.
    const QPoint other = pixelOf(0, 5, 0) + QPoint(0, 0);
    QCOMPARE(shown.pixel(pixelOf(5, 5, 0)), plain.pixel(pixelOf(5, 5, 0)));
    QCOMPARE(shown.pixel(other), plain.pixel(other));
}

// Every move a line made is highlighted; a line without moves none.
void tst_MovePicking::highlightOfALine() {
    openStandard("G81 X0 Y0 Z-3 R1 F100\nX10\nG80\n");
    m_fx.view->highlightLine(0);
    const std::vector<int> cycle = m_fx.view->highlightedMoves();
    QVERIFY(cycle.size() >= 2);
    for (const int move : cycle)
        QCOMPARE(m_fx.doc->lineOfMove(move), 0);
    m_fx.view->highlightLine(2);
    QVERIFY(m_fx.view->highlightedMoves().empty());
    QCOMPARE(onScreen(*m_fx.view, m_fx.view->clientSize()), m_fx.view->canvas().image());
}

// The marker stands at the current move's end, over the picture; Back
// erases the move from the image exactly, the marker going along.
void tst_MovePicking::markerStandsAtTheCurrentMoveWhileStepping() {
    openStandard(kCuts);
    const QSize client = m_fx.view->clientSize();
    QCOMPARE(onScreen(*m_fx.view, client), m_fx.view->canvas().image()); // at the end: none
    m_fx.doc->m_nCurrent = 2;
    m_fx.view->invalidateAll();
    const auto shaft = [&](double x, double y, double z) {
        return pixelOf(x, y, z) + QPoint(0, -12);
    };
    QCOMPARE(onScreen(*m_fx.view, client).pixel(shaft(0, 10, -5)), qRgb(255, 255, 255));
    // Back, as the step dialog erases move 2 with XOR.
    ViewCanvas& dc = m_fx.view->canvas();
    dc.setRasterOp(ViewCanvas::RasterOp::Xor);
    m_fx.view->DrawMove(dc, 2);
    m_fx.doc->m_nCurrent = 1;
    m_fx.view->showCanvas();
    QCOMPARE(m_fx.view->canvas().image(), [&] {
        ViewCanvas redrawn = m_fx.view->canvas();
        redrawn.clear();
        ProgramPicture picture(*m_fx.doc, m_fx.projector, m_fx.palette);
        picture.setView(PlaneView::Top);
        picture.drawPicture(redrawn, {1, false, false, {}});
        return redrawn.image();
    }());
    const QImage shown = onScreen(*m_fx.view, client);
    QCOMPARE(shown.pixel(shaft(10, 10, -5)), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(shaft(0, 10, -5)), m_fx.view->canvas().image().pixel(shaft(0, 10, -5)));
}

QTEST_MAIN(tst_MovePicking)
#include "tst_MovePicking.moc"
