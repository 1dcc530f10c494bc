// The turning view of a lathe program at the first scale (2 pixels a
// millimetre, the axis at pixel row 50, Z 0 at column 100): a step down the
// part at radius 10 and up a shoulder to radius 15, its section mirrored
// below the dash-dot spindle axis, and the pointer's X as a diameter.
#include "PathMoves.h"
#include "ViewFixture.h"

#include <QMainWindow>
#include <QStatusBar>

#include <set>
#include <utility>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kOrange = qRgb(255, 160, 0);

// X is the radius: Z 0 to -20 at X 10, then out to X 15.
std::unique_ptr<CTarvikDoc> shoulderProgram(bool turning) {
    auto doc = std::make_unique<CTarvikDoc>();
    doc->m_dialect = Dialect::Standard;
    doc->m_bTurning = turning;
    doc->m_path.moves = {pathMove(MoveKind::Feed, {10, 0, 0}, {10, 0, -20}, 0),
                         pathMove(MoveKind::Feed, {10, 0, -20}, {15, 0, -20}, 1)};
    doc->m_nCurrent = 1;
    return doc;
}

using Pixels = std::set<std::pair<int, int>>;

Pixels litIn(const QImage& image, QRgb color) {
    Pixels lit;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                lit.insert({x, y});
    return lit;
}

// The part's outline from its own first pixel, each line's last left out,
// and, mirrored, the same below the axis.
Pixels shoulderPixels(bool section) {
    Pixels pixels;
    for (int x = 61; x <= 100; ++x)
        pixels.insert({x, 30});
    for (int y = 21; y <= 30; ++y)
        pixels.insert({60, y});
    if (!section)
        return pixels;
    for (int x = 61; x <= 100; ++x)
        pixels.insert({x, 70});
    for (int y = 70; y <= 79; ++y)
        pixels.insert({60, y});
    return pixels;
}

// The same pixels seen in the section's mirror about the axis row 50.
Pixels mirrored(const Pixels& pixels) {
    Pixels mirror;
    for (const auto& [x, y] : pixels)
        mirror.insert({x, 100 - y});
    return mirror;
}

} // namespace

class tst_TurningView : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { m_fx.close(); }
    void aTurningProgramOpensInTheTurningView_data();
    void aTurningProgramOpensInTheTurningView();
    void profileAndItsSection();
    void spindleAxisIsDashDot_data();
    void spindleAxisIsDashDot();
    void stepsDrawBothHalves();
    void toolCentreAndProgrammedMoveInBothHalves();
    void pointerShowsTheDiameter_data();
    void pointerShowsTheDiameter();

private:
    void openShoulder(bool turning = true) {
        m_fx.doc = shoulderProgram(turning);
        m_fx.show();
        m_fx.view->OnViewRestore();
        m_fx.view->OnViewRedrawAll();
    }
    ViewFixture m_fx;
};

void tst_TurningView::aTurningProgramOpensInTheTurningView_data() {
    QTest::addColumn<bool>("turning");
    QTest::newRow("lathe program") << true;
    QTest::newRow("milling program") << false;
}

void tst_TurningView::aTurningProgramOpensInTheTurningView() {
    QFETCH(bool, turning);
    openShoulder(turning);
    QCOMPARE(m_fx.view->planeView(), turning ? PlaneView::Turning : PlaneView::Iso);
}

void tst_TurningView::profileAndItsSection() {
    openShoulder();
    QVERIFY(m_fx.view->sectionShown());
    QCOMPARE(litIn(m_fx.view->canvas().image(), kRed), shoulderPixels(true));
    m_fx.view->OnViewSection();
    m_fx.view->OnViewRestore();
    m_fx.view->OnViewRedrawAll();
    QCOMPARE(litIn(m_fx.view->canvas().image(), kRed), shoulderPixels(false));
    // The milling views never mirror.
    m_fx.view->OnViewSection();
    m_fx.view->OnViewFront();
    m_fx.view->OnViewRestore();
    m_fx.view->OnViewRedrawAll();
    QCOMPARE(litIn(m_fx.view->canvas().image(), kRed).size(), size_t(50));
}

void tst_TurningView::spindleAxisIsDashDot_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("lit");
    // From column -1: 12 on, 3 off, 3 on, 3 off, again.
    QTest::newRow("dash") << 0 << true;
    QTest::newRow("dash end") << 10 << true;
    QTest::newRow("gap") << 11 << false;
    QTest::newRow("dot") << 14 << true;
    QTest::newRow("dot end") << 16 << true;
    QTest::newRow("second gap") << 17 << false;
    QTest::newRow("next dash") << 20 << true;
    QTest::newRow("far right") << 490 << true;
}

void tst_TurningView::spindleAxisIsDashDot() {
    QFETCH(int, column);
    QFETCH(bool, lit);
    openShoulder();
    const QImage& image = m_fx.view->canvas().image();
    QCOMPARE(image.pixel(column, 50) == kMagenta, lit);
    QCOMPARE(image.pixel(column, 49) == kMagenta, false);
}

// A step drawn with XOR and drawn again leaves the picture as it was, the
// mirrored half included.
void tst_TurningView::stepsDrawBothHalves() {
    openShoulder();
    m_fx.doc->m_nCurrent = 0;
    m_fx.view->OnViewRedrawCurrent();
    ViewCanvas& dc = m_fx.view->canvas();
    const QImage before = dc.image();
    QCOMPARE(litIn(before, kRed).size(), size_t(80));
    dc.setRasterOp(ViewCanvas::RasterOp::Copy);
    m_fx.view->DrawMove(dc, 1);
    QCOMPARE(litIn(dc.image(), kRed), shoulderPixels(true));
    dc.setRasterOp(ViewCanvas::RasterOp::Xor);
    m_fx.view->DrawMove(dc, 1);
    dc.setRasterOp(ViewCanvas::RasterOp::Copy);
    QCOMPARE(dc.image(), before);
}

// Under compensation the tool's centre (orange) runs at radius 10 off the
// programmed move at radius 8 (red): both have their mirror below the axis.
void tst_TurningView::toolCentreAndProgrammedMoveInBothHalves() {
    m_fx.doc = shoulderProgram(true);
    m_fx.doc->m_path.moves[0].comp = CompSide::Left;
    m_fx.doc->m_path.programmed = {{pathMove(MoveKind::Feed, {8, 0, 0}, {8, 0, -20}, 0), 0}};
    m_fx.show();
    m_fx.view->OnViewRestore();
    m_fx.view->OnViewRedrawAll();
    const QImage& image = m_fx.view->canvas().image();
    const Pixels centre = litIn(image, kOrange);
    QCOMPARE(centre.size(), size_t(80));
    QCOMPARE(mirrored(centre), centre);
    QVERIFY(centre.contains({80, 30}) && centre.contains({80, 70}));
    const Pixels red = litIn(image, kRed);
    QCOMPARE(mirrored(red), red);
    QVERIFY(red.contains({80, 34}) && red.contains({80, 66}));
}

void tst_TurningView::pointerShowsTheDiameter_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("text");
    QTest::newRow("the shoulder's corner") << QPoint(60, 30) << "X 20.000  Z -20.000";
    QTest::newRow("on the axis") << QPoint(100, 50) << "X 0.000  Z 0.000";
    QTest::newRow("below the axis") << QPoint(101, 70) << "X -20.000  Z 0.500";
}

void tst_TurningView::pointerShowsTheDiameter() {
    QFETCH(QPoint, pixel);
    QFETCH(QString, text);
    m_fx.doc = shoulderProgram(true);
    QMainWindow window;
    auto* view = new CTarvikView(*m_fx.doc, m_fx.projector, m_fx.palette);
    view->setFixedSize(500 + view->verticalBar()->sizeHint().width(),
                       500 + view->horizontalBar()->sizeHint().height());
    window.setCentralWidget(view);
    window.statusBar();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->OnViewRestore();
    QTest::mouseMove(view, pixel);
    QCOMPARE(window.statusBar()->currentMessage(), text);
}

QTEST_MAIN(tst_TurningView)
#include "tst_TurningView.moc"
