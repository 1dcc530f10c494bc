// The view's fit, wheel, zoom commands and panning, driven by real wheel,
// mouse and key events; pictures checked against full redraws and by the
// pixels the moves cover.
#include "ViewFixture.h"
#include "view/ViewFit.h"

#include <QtTest>

namespace {

// A program far from the origin (a part at X 500), long and thin ones, one
// move, and none: the shapes a fit must handle.
const QByteArray kFarFromOrigin = "N0001G0X500.Y200.Z5.\nN0002G1Z-1.\nN0003G1X560.\n"
                                  "N0004G1Y240.\nN0005G3X540.Y260.R20.\nN0006G1X500.\n"
                                  "N0007G1Y200.\n";
const QByteArray kLongAndThin = "N0001G1X1000.Y638.\n"; // along the picture's x
const QByteArray kTallAndThin = "N0001G1Z-1000.\n";     // along the picture's y
const QByteArray kOneMove = "N0001G1X10.Y-10.\n";
const QByteArray kNoMoves = "N0001(NOTHING TO DO)\n";

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kWhite = 0xffffffff;

// The pixels of the moves (and of the largest cutting rectangle, white),
// leaving out the axis marks and letters.
QRect drawnBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == kRed || c == kGreen || c == kWhite)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The box touches the 5% margins on one axis (to within a pixel, and one
// more for the line's last pixel, which is never drawn) and is centred on
// the other.
bool fitsTheClient(const QRect& box, QSize client) {
    const auto touches = [](int lo, int hi, int size) {
        return std::abs(lo - 0.05 * size) <= 1 && std::abs(hi - 0.95 * size) <= 2;
    };
    const auto centred = [](int lo, int hi, int size) {
        return std::abs(lo + hi - size) <= 2 && lo >= 0.05 * size - 1;
    };
    return (touches(box.left(), box.right(), client.width()) &&
            centred(box.top(), box.bottom(), client.height())) ||
           (touches(box.top(), box.bottom(), client.height()) &&
            centred(box.left(), box.right(), client.width()));
}

} // namespace

class tst_ViewGestures : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { m_fx.close(); }
    void fit_data();
    void fit();
    void fitOfAProgramWithoutMovesShowsTheAxisMarks();
    void fitStaysThroughResizesUntilThePictureMoves();
    void wheelZoomsAboutThePointer_data();
    void wheelZoomsAboutThePointer();
    void highResolutionWheelAddsUp();
    void wheelLimits();
    void shiftWheelMovesSideways();
    void wheelOverAScrollBarDoesNothing();
    void zoomCommandsAboutTheCentre();
    void pan_data();
    void pan();
    void largeProgramPansItsImageAndRedrawsOnRelease();

private:
    void wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers = {});
    void drag(Qt::MouseButton button, QPoint from, QPoint to);

    ViewFixture m_fx;
};

void tst_ViewGestures::wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, m_fx.view->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_fx.view.get(), &event);
}

void tst_ViewGestures::drag(Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(m_fx.view.get(), button, {}, from);
    QTest::mouseMove(m_fx.view.get(), (from + to) / 2);
    QTest::mouseMove(m_fx.view.get(), to);
    QTest::mouseRelease(m_fx.view.get(), button, {}, to);
}

void tst_ViewGestures::fit_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("maxRect");
    QTest::newRow("at the origin") << QByteArray() << QSize(500, 500) << false;
    QTest::newRow("far from the origin") << kFarFromOrigin << QSize(700, 400) << false;
    QTest::newRow("long and thin") << kLongAndThin << QSize(500, 500) << false;
    QTest::newRow("tall and thin") << kTallAndThin << QSize(800, 300) << false;
    QTest::newRow("one move") << kOneMove << QSize(500, 300) << false;
    QTest::newRow("with the cutting rectangle") << kFarFromOrigin << QSize(500, 500) << true;
}

void tst_ViewGestures::fit() {
    QFETCH(QByteArray, program);
    QFETCH(QSize, client);
    QFETCH(bool, maxRect);
    if (program.isEmpty())
        m_fx.open("contour.ncd");
    else
        m_fx.openText(program);
    m_fx.setClientSize(client);
    if (maxRect)
        m_fx.view->OnViewMaxRect();
    m_fx.doc->m_nCurrent = 0; // the whole program counts, shown or not
    m_fx.view->OnViewFit();
    const QSizeF extent = m_fx.view->extent();
    QVERIFY(std::abs(client.width() / extent.width() - client.height() / extent.height()) *
                std::max(client.width(), client.height()) <=
            1);
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
    m_fx.view->OnViewRedrawAll();
    const QRect box = drawnBox(m_fx.view->canvas().image());
    QVERIFY2(fitsTheClient(box, client), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(box.x())
                                                        .arg(box.y())
                                                        .arg(box.width())
                                                        .arg(box.height())));
    // The bars show the fitted origin by their rule.
    QCOMPARE(m_fx.view->horizontalBar()->value(),
             std::clamp(200 - m_fx.view->origin().x(), 0, 1200));
    QCOMPARE(m_fx.view->verticalBar()->value(), std::clamp(100 - m_fx.view->origin().y(), 0, 600));
}

// Without moves the axis marks are what a fit shows: the X mark's ends
// (-25, -10) and (42, 17), Y's (27, -27) and (-16, 16), Z's (0, -38) and
// (0, 22) make a box 67 wide and 60 high.
void tst_ViewGestures::fitOfAProgramWithoutMovesShowsTheAxisMarks() {
    m_fx.openText(kNoMoves);
    m_fx.view->OnViewFit();
    const ViewMapping& m = m_fx.view->canvas().mapping();
    QCOMPARE(m.toDevice({-25, 0}).x, 25);
    QCOMPARE(m.toDevice({42, 0}).x, 475);
    QVERIFY(std::abs(m.toDevice({0, -38}).y - (500 - m.toDevice({0, 22}).y)) <= 1);
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
}

// A fit is kept when the window changes size, until the user moves or
// scales the picture; then a size change keeps the origin as always.
void tst_ViewGestures::fitStaysThroughResizesUntilThePictureMoves() {
    m_fx.openText(kFarFromOrigin);
    m_fx.view->OnViewFit();
    m_fx.setClientSize({800, 300});
    const ViewMapping refit = fittedMapping(
        PathRenderer(*m_fx.doc, m_fx.projector, m_fx.palette).fitBox({}), 800, 300, 250);
    QCOMPARE(m_fx.view->canvas().mapping(), refit);
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
    QTest::keyClick(m_fx.view.get(), Qt::Key_Left);
    const QPoint origin = m_fx.view->origin();
    const QSizeF extent = m_fx.view->extent();
    m_fx.setClientSize({500, 500});
    QCOMPARE(m_fx.view->origin(), origin);
    QCOMPARE(m_fx.view->extent(), extent);
}

void tst_ViewGestures::wheelZoomsAboutThePointer_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("wheel") << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+wheel") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// Ten notches in and ten out: the picture point under the pointer stays on
// its pixel, each picture is the full redraw of its mapping, and the last
// is the first again.
void tst_ViewGestures::wheelZoomsAboutThePointer() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    m_fx.open("contour.ncd");
    const QImage first = m_fx.view->canvas().image();
    const QPoint pointer(173, 291);
    const ViewMapping start = m_fx.view->canvas().mapping();
    const double px = (pointer.x() - start.originX) * start.extentX / start.clientX;
    const double py = (pointer.y() - start.originY) * start.extentY / start.clientY;
    for (int notch = 0; notch < 20; ++notch) {
        wheel(pointer, notch < 10 ? 120 : -120, modifiers);
        const ViewMapping& m = m_fx.view->canvas().mapping();
        QVERIFY(std::abs(px * m.clientX / m.extentX + m.originX - pointer.x()) <= 1);
        QVERIFY(std::abs(py * m.clientY / m.extentY + m.originY - pointer.y()) <= 1);
        if (notch == 9) {
            QCOMPARE(m_fx.view->extent().width(), 250 / std::pow(1.25, 10));
            QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
        }
    }
    QCOMPARE(m_fx.view->extent(), QSizeF(250, 250));
    QCOMPARE(m_fx.view->origin(), QPoint(100, 50));
    QCOMPARE(m_fx.view->canvas().image(), first);
}

void tst_ViewGestures::highResolutionWheelAddsUp() {
    m_fx.open("contour.ncd");
    wheel({250, 250}, 60);
    QCOMPARE(m_fx.view->extent(), QSizeF(250, 250));
    wheel({250, 250}, 60);
    QCOMPARE(m_fx.view->extent(), QSizeF(200, 200));
}

// The scale stays within 1/64 and 4096 times the first view's.
void tst_ViewGestures::wheelLimits() {
    m_fx.open("contour.ncd");
    wheel({250, 250}, 120 * 60);
    QCOMPARE(m_fx.view->extent(), QSizeF(250.0 / 4096, 250.0 / 4096));
    wheel({250, 250}, -120 * 100);
    QCOMPARE(m_fx.view->extent(), QSizeF(250.0 * 64, 250.0 * 64));
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
}

void tst_ViewGestures::shiftWheelMovesSideways() {
    m_fx.open("contour.ncd");
    wheel({250, 250}, -120, Qt::ShiftModifier);
    QCOMPARE(m_fx.view->origin(), QPoint(80, 50));
    QCOMPARE(m_fx.view->horizontalBar()->value(), 120);
    wheel({250, 250}, 360, Qt::ShiftModifier);
    QCOMPARE(m_fx.view->origin(), QPoint(140, 50));
    QCOMPARE(m_fx.view->horizontalBar()->value(), 60);
    QCOMPARE(m_fx.view->extent(), QSizeF(250, 250));
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
}

void tst_ViewGestures::wheelOverAScrollBarDoesNothing() {
    m_fx.open("contour.ncd");
    QScrollBar* bar = m_fx.view->verticalBar();
    QWheelEvent event(QPointF(5, 50), bar->mapToGlobal(QPointF(5, 50)), {}, {0, 120}, Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &event);
    QCOMPARE(m_fx.view->extent(), QSizeF(250, 250));
    QCOMPARE(bar->value(), 50);
}

// 拡大 and 縮小 step about the client's centre, and undo each other.
void tst_ViewGestures::zoomCommandsAboutTheCentre() {
    m_fx.open("contour.ncd");
    const QImage first = m_fx.view->canvas().image();
    m_fx.view->OnViewZoomIn();
    QCOMPARE(m_fx.view->extent(), QSizeF(200, 200));
    // Picture (75, 100) lay at the centre pixel (250, 250) and still does,
    // to within the pixel that rounding the origin costs.
    const DevicePoint centre = m_fx.view->canvas().mapping().toDevice({75, 100});
    QVERIFY(std::abs(centre.x - 250) <= 1 && std::abs(centre.y - 250) <= 1);
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
    m_fx.view->OnViewZoomOut();
    m_fx.view->OnViewZoomOut();
    QCOMPARE(m_fx.view->extent(), QSizeF(312.5, 312.5));
    m_fx.view->OnViewZoomIn();
    QCOMPARE(m_fx.view->canvas().image(), first);
    QCOMPARE(m_fx.view->origin(), QPoint(100, 50));
}

void tst_ViewGestures::pan_data() {
    QTest::addColumn<bool>("space"); // Space held and the left button
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("positions");
    QTest::newRow("middle button")
        << false << QPoint(200, 200) << QPoint(150, 260) << QPoint(150, 0);
    QTest::newRow("Space and left button")
        << true << QPoint(300, 100) << QPoint(450, 130) << QPoint(0, 20);
    QTest::newRow("beyond the bars' range")
        << false << QPoint(10, 10) << QPoint(490, 490) << QPoint(0, 0);
}

// The picture follows the pointer pixel for pixel; after the release it is
// the full redraw at the new origin, and the bars show that origin.
void tst_ViewGestures::pan() {
    QFETCH(bool, space);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, positions);
    m_fx.open("contour.ncd");
    if (space)
        QTest::keyPress(m_fx.view.get(), Qt::Key_Space);
    const Qt::MouseButton button = space ? Qt::LeftButton : Qt::MiddleButton;
    QTest::mousePress(m_fx.view.get(), button, {}, from);
    QVERIFY(m_fx.view->isPanning());
    QTest::mouseMove(m_fx.view.get(), from + QPoint(7, -3));
    QCOMPARE(m_fx.view->origin(), QPoint(107, 47));
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
    QTest::mouseMove(m_fx.view.get(), to);
    QTest::mouseRelease(m_fx.view.get(), button, {}, to);
    if (space)
        QTest::keyRelease(m_fx.view.get(), Qt::Key_Space);
    QVERIFY(!m_fx.view->isPanning());
    QCOMPARE(m_fx.view->origin(), QPoint(100, 50) + to - from);
    QCOMPARE(m_fx.view->extent(), QSizeF(250, 250));
    QCOMPARE(QPoint(m_fx.view->horizontalBar()->value(), m_fx.view->verticalBar()->value()),
             positions);
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
    // Without Space, the left button zooms again.
    drag(Qt::LeftButton, {100, 100}, {200, 150});
    QVERIFY(m_fx.view->extent().width() < 100);
}

// A large program is not redrawn while it is dragged: the screen shows the
// image moved with the pointer, black where nothing was drawn yet.
void tst_ViewGestures::largeProgramPansItsImageAndRedrawsOnRelease() {
    QByteArray program;
    for (int i = 0; i <= CTarvikView::kLiveRedrawRecords; ++i)
        program += "G1X" + QByteArray::number(i % 97) + ".Y-" + QByteArray::number(i % 89) + ".\n";
    m_fx.openText(program);
    const QImage before = m_fx.view->canvas().image();
    QTest::mousePress(m_fx.view.get(), Qt::MiddleButton, {}, {200, 200});
    QTest::mouseMove(m_fx.view.get(), {230, 180});
    QCOMPARE(m_fx.view->canvas().image(), before);
    const QImage screen = m_fx.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.copy(30, 0, 470, 480), before.copy(0, 20, 470, 480));
    QImage black(30, 500, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(screen.copy(0, 0, 30, 500), black);
    QTest::mouseRelease(m_fx.view.get(), Qt::MiddleButton, {}, {230, 180});
    QCOMPARE(m_fx.view->origin(), QPoint(130, 30));
    QCOMPARE(m_fx.view->canvas().image(), m_fx.redrawnAsMapped());
}

QTEST_MAIN(tst_ViewGestures)
#include "tst_ViewGestures.moc"
