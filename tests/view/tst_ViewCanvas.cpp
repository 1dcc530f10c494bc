// The canvas's mapping and pixel routines: which pixels a line, a polygon
// and a letter touch, and that XOR undoes copy exactly.
#include "view/ViewCanvas.h"

#include <QtTest>

#include <limits>
#include <random>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
const Pen kSolidRed{Pen::Style::Solid, kRed};

// A canvas whose picture units are pixels: extent = client, origin given.
ViewCanvas pixelCanvas(int w, int h, int ox = 0, int oy = 0) {
    ViewCanvas dc;
    dc.resize(w, h);
    dc.setWindowExt(w, h);
    dc.setViewportOrg(ox, oy);
    dc.selectPen(kSolidRed);
    return dc;
}

int countLit(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != kBlack;
    return n;
}

void line(ViewCanvas& dc, QPoint a, QPoint b) {
    dc.moveTo({a.x(), a.y()});
    dc.lineTo({b.x(), b.y()});
}

} // namespace

class tst_ViewCanvas : public QObject {
    Q_OBJECT
private slots:
    void mapping_data();
    void mapping();
    void mappingHasNoOverflow();
    void roundedDivisionIsExact();
    void canvasMapsAsTheMapping_data();
    void canvasMapsAsTheMapping();
    void lineEnds_data();
    void lineEnds();
    void clippedLineKeepsItsPixels_data();
    void clippedLineKeepsItsPixels();
    void farLineThroughImage();
    void dottedPatternRestartsPerLine();
    void xorUndoesCopy_data();
    void xorUndoesCopy();
    void setPixelIgnoresXor();
    void polygonDrawsEveryCornerOnce();
    void textStandsBottomCentre();
};

void tst_ViewCanvas::mapping_data() {
    QTest::addColumn<QSize>("extent");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("picture");
    QTest::addColumn<QPoint>("pixel");
    // A pixel back to the picture rounds the same way.
    QTest::addColumn<QPoint>("pictureOfPixel");
    QTest::newRow("first view") << QSize(250, 250) << QPoint(100, 50) << QSize(500, 500)
                                << QPoint(-25, -10) << QPoint(50, 30) << QPoint(-25, -10);
    QTest::newRow("half rounds away from zero") << QSize(4, 4) << QPoint(0, 0) << QSize(2, 2)
                                                << QPoint(1, -1) << QPoint(1, -1) << QPoint(2, -2);
    QTest::newRow("under half rounds toward zero")
        << QSize(3, 3) << QPoint(10, 10) << QSize(1, 1) << QPoint(1, -1) << QPoint(10, 10)
        << QPoint(0, 0);
    QTest::newRow("each direction by itself")
        << QSize(50, 25) << QPoint(0, -350) << QSize(500, 500) << QPoint(10, 20) << QPoint(100, 50)
        << QPoint(10, 20);
}

void tst_ViewCanvas::mapping() {
    QFETCH(QSize, extent);
    QFETCH(QPoint, origin);
    QFETCH(QSize, client);
    QFETCH(QPoint, picture);
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, pictureOfPixel);
    const ViewMapping m{extent.width(), extent.height(), origin.x(),
                        origin.y(),     client.width(),  client.height()};
    const DevicePoint d = m.toDevice({picture.x(), picture.y()});
    QCOMPARE(QPoint(int(d.x), int(d.y)), pixel);
    const PicturePoint back = m.toPicture(pixel.x(), pixel.y());
    QCOMPARE(QPoint(back.x, back.y), pictureOfPixel);
}

void tst_ViewCanvas::mappingHasNoOverflow() {
    const ViewMapping m{1, 1, 100, 50, 4000, 3000};
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const DevicePoint d = m.toDevice({kMax, -kMax});
    QCOMPARE(d.x, int64_t{kMax} * 4000 + 100);
    QCOMPARE(d.y, -int64_t{kMax} * 3000 + 50);
    const ViewMapping zoomedOut{kMax, kMax, std::numeric_limits<int32_t>::min(), 0, 1, 1};
    QCOMPARE(zoomedOut.toPicture(kMax, -kMax).x, kMax); // saturates
    QCOMPARE(zoomedOut.toPicture(kMax, -kMax).y, std::numeric_limits<int32_t>::min());
}

void tst_ViewCanvas::canvasMapsAsTheMapping_data() {
    QTest::addColumn<double>("extent");
    QTest::addColumn<int>("client");
    QTest::addColumn<qint64>("first"); // picture units, a run of 4001 from here
    QTest::newRow("halves everywhere") << 4.0 << 2 << qint64{-2000};
    QTest::newRow("thirds") << 3.0 << 700 << qint64{-2000};
    // -19910 * 700 / 22000 is -633.5; times 700 / 22000 it is just above.
    QTest::newRow("a half the product misses") << 22000.0 << 700 << qint64{-21000};
    QTest::newRow("a fit's fraction") << 1234.5678 << 999 << qint64{-2000};
    QTest::newRow("fine units zoomed in") << 0.3 << 1000 << qint64{-2000};
    QTest::newRow("far out") << 2.2e16 << 1000 << qint64{9'999'999'999'998'000};
    QTest::newRow("zero extent") << 0.0 << 500 << qint64{-2000};
}

// The canvas maps each point to the pixel the mapping gives, halves rounded
// away from zero alike.
void tst_ViewCanvas::canvasMapsAsTheMapping() {
    QFETCH(double, extent);
    QFETCH(int, client);
    QFETCH(qint64, first);
    ViewCanvas dc;
    dc.resize(client, client);
    dc.setWindowExt(extent, extent);
    dc.setViewportOrg(0, 0);
    const DevicePoint start = dc.mapping().toDevice({first, first});
    dc.setViewportOrg(int32_t(client / 2 - start.x), int32_t(client / 2 - start.y));
    for (int64_t p = first; p <= first + 4000; ++p) {
        const DevicePoint d = dc.mapping().toDevice({p, p});
        if (d.x < 0 || d.x >= client)
            continue;
        dc.setPixel({p, p}, kRed);
        QCOMPARE(dc.image().pixel(int(d.x), int(d.y)), kRed);
        dc.setPixel({p, p}, qRgb(0, 0, 0));
    }
}

// The mapping's fast division against exact 128-bit arithmetic, around
// halves and at every magnitude.
void tst_ViewCanvas::roundedDivisionIsExact() {
    __extension__ using Int128 = __int128;
    const auto exact = [](int64_t num, int64_t den) {
        const Int128 n = num, d = den;
        const Int128 twice = (2 * (n < 0 ? -n : n) + (d < 0 ? -d : d)) / (2 * (d < 0 ? -d : d));
        return int64_t((n < 0) != (d < 0) ? -twice : twice);
    };
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const int64_t den = int64_t(random() % (uint64_t(1) << (1 + i % 31))) + 1;
        const int64_t scale = int64_t(1) << (i % 62);
        int64_t num = int64_t(random() % uint64_t(scale)) * (i % 2 ? 1 : -1);
        if (i % 3 == 0) // exactly or just off a half
            num = (num / den) * den + den / 2 + int64_t(i % 5) - 2;
        QCOMPARE(divideRounded(num, den), exact(num, den));
        QCOMPARE(divideRounded(num, -den), exact(num, -den));
    }
}

void tst_ViewCanvas::lineEnds_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("pixels");
    QTest::newRow("east") << QPoint(10, 10) << QPoint(20, 10) << 10;
    QTest::newRow("north-north-west") << QPoint(20, 20) << QPoint(17, 5) << 15;
    QTest::newRow("south-west diagonal") << QPoint(20, 5) << QPoint(5, 20) << 15;
    QTest::newRow("one pixel") << QPoint(3, 3) << QPoint(4, 4) << 1;
    QTest::newRow("zero length") << QPoint(7, 7) << QPoint(7, 7) << 0;
}

void tst_ViewCanvas::lineEnds() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, pixels);
    ViewCanvas dc = pixelCanvas(30, 30);
    line(dc, from, to);
    QCOMPARE(countLit(dc.image()), pixels);
    QCOMPARE(dc.image().pixel(to), kBlack);
    if (pixels > 0)
        QCOMPARE(dc.image().pixel(from), kRed);
    // The end is the new current position: a second line starts there.
    dc.lineTo({from.x(), from.y()});
    if (pixels > 0)
        QCOMPARE(dc.image().pixel(to), kRed);
}

void tst_ViewCanvas::clippedLineKeepsItsPixels_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // The window is (1000, 1000) to (1100, 1080) of the picture.
    QTest::newRow("shallow, both ends outside") << QPoint(5, 1011) << QPoint(2190, 1060);
    QTest::newRow("steep, both ends outside") << QPoint(1090, 2150) << QPoint(1010, 3);
    QTest::newRow("from inside to far left") << QPoint(1050, 1040) << QPoint(1, 1300);
    QTest::newRow("from far right to inside") << QPoint(2199, 700) << QPoint(1050, 1040);
    QTest::newRow("diagonal corner to corner") << QPoint(100, 100) << QPoint(2100, 2100);
    QTest::newRow("passing outside") << QPoint(0, 0) << QPoint(2000, 900);
    // Lines of more than 4096 steps, which the canvas clips to the image
    // instead of walking them, in each of the eight octants through the
    // point (1030, 1060) of the window.
    const QPoint through(1030, 1060);
    const struct {
        const char* name;
        QPoint step; // from the point to the line's end; the line starts opposite
    } octants[] = {
        {"long, right and a little down", {2100, 530}},
        {"long, right and a little up", {2100, -530}},
        {"long, left and a little down", {-2100, 530}},
        {"long, left and a little up", {-2100, -530}},
        {"long, down and a little right", {470, 2150}},
        {"long, down and a little left", {-470, 2150}},
        {"long, up and a little right", {470, -2150}},
        {"long, up and a little left", {-470, -2150}},
    };
    for (const auto& octant : octants)
        QTest::newRow(octant.name) << through - octant.step << through + octant.step;
    QTest::newRow("long, from inside") << QPoint(1050, 1040) << QPoint(-4000, 2500);
    QTest::newRow("long, to inside") << QPoint(5200, -300) << QPoint(1099, 1079);
    QTest::newRow("long, passing outside") << QPoint(-3000, 900) << QPoint(3000, 1150);
}

// The same line drawn whole on a canvas that holds it and clipped on small
// ones that show part of it gives the same pixels in each part. Besides the
// window, a flat and a narrow strip through (1030, 1060), which a line
// leaves through the edges along its length.
void tst_ViewCanvas::clippedLineKeepsItsPixels() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const QRect windows[] = {{1000, 1000, 100, 80}, {1000, 1054, 100, 12}, {1024, 1000, 12, 100}};
    QRect bounds = QRect(from, to).normalized();
    for (const QRect& window : windows)
        bounds = bounds.united(window);
    for (const Pen& pen : {kSolidRed, Pen{Pen::Style::Dot, kRed}}) {
        ViewCanvas whole = pixelCanvas(bounds.width(), bounds.height(), -bounds.x(), -bounds.y());
        whole.selectPen(pen);
        line(whole, from, to);
        for (const QRect& window : windows) {
            ViewCanvas part =
                pixelCanvas(window.width(), window.height(), -window.x(), -window.y());
            part.selectPen(pen);
            line(part, from, to);
            QCOMPARE(part.image(), whole.image().copy(window.translated(-bounds.topLeft())));
        }
    }
}

// Saturated picture points far beyond the image still give the right pixels:
// the line through the origin at 45 degrees.
void tst_ViewCanvas::farLineThroughImage() {
    ViewCanvas dc;
    dc.resize(500, 500);
    dc.setWindowExt(250, 250);
    dc.setViewportOrg(100, 50);
    dc.selectPen(kSolidRed);
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    dc.moveTo({kMin + 1, kMin + 1});
    dc.lineTo({kMax, kMax});
    const QImage& image = dc.image();
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            QCOMPARE(image.pixel(x, y) == kRed, y == x - 50);
}

void tst_ViewCanvas::dottedPatternRestartsPerLine() {
    ViewCanvas dc = pixelCanvas(40, 3);
    dc.selectPen({Pen::Style::Dot, kRed});
    dc.moveTo({0, 1});
    dc.lineTo({14, 1});
    dc.lineTo({20, 1});
    QString lit;
    for (int x = 0; x < 22; ++x)
        lit += dc.image().pixel(x, 1) == kRed ? '#' : '.';
    QCOMPARE(lit, QStringLiteral("###...###...#####....."));
}

void tst_ViewCanvas::xorUndoesCopy_data() {
    QTest::addColumn<QList<QPoint>>("chain");
    QTest::addColumn<bool>("dotted");
    for (const QPoint& end : {QPoint(90, 55), QPoint(70, 90), QPoint(30, 90), QPoint(10, 55),
                              QPoint(10, 45), QPoint(30, 10), QPoint(70, 10), QPoint(90, 45)}) {
        const QByteArray name = QByteArray::number(end.x()) + "," + QByteArray::number(end.y());
        QTest::newRow(name) << QList<QPoint>{{50, 50}, end} << false;
        QTest::newRow(name + " dotted") << QList<QPoint>{{50, 50}, end} << true;
    }
    QTest::newRow("zero length") << QList<QPoint>{{50, 50}, {50, 50}} << false;
    QTest::newRow("chain of short chords")
        << QList<QPoint>{{10, 10}, {11, 10}, {12, 11}, {12, 12}, {13, 14}, {13, 14}, {20, 14}}
        << false;
}

void tst_ViewCanvas::xorUndoesCopy() {
    QFETCH(QList<QPoint>, chain);
    QFETCH(bool, dotted);
    ViewCanvas dc = pixelCanvas(100, 100);
    dc.selectPen({dotted ? Pen::Style::Dot : Pen::Style::Solid, kRed});
    const auto drawChain = [&] {
        dc.moveTo({chain[0].x(), chain[0].y()});
        for (const QPoint& p : chain.mid(1))
            dc.lineTo({p.x(), p.y()});
    };
    drawChain();
    QCOMPARE(countLit(dc.image()) > 0, chain[0] != chain[1]);
    dc.setRasterOp(ViewCanvas::RasterOp::Xor);
    drawChain();
    QCOMPARE(countLit(dc.image()), 0);
}

void tst_ViewCanvas::setPixelIgnoresXor() {
    ViewCanvas dc = pixelCanvas(4, 4);
    dc.setRasterOp(ViewCanvas::RasterOp::Xor);
    dc.setPixel({1, 2}, qRgb(255, 255, 0));
    dc.setPixel({1, 2}, qRgb(255, 255, 0));
    dc.setPixel({9, 9}, qRgb(255, 255, 0)); // outside: dropped
    QCOMPARE(dc.image().pixel(1, 2), qRgb(255, 255, 0));
    QCOMPARE(countLit(dc.image()), 1);
}

void tst_ViewCanvas::polygonDrawsEveryCornerOnce() {
    ViewCanvas dc = pixelCanvas(20, 20);
    const WidePoint square[] = {{2, 2}, {12, 2}, {12, 8}, {2, 8}};
    dc.setRasterOp(ViewCanvas::RasterOp::Xor);
    dc.polygon(square);
    QCOMPARE(countLit(dc.image()), 2 * 10 + 2 * 6); // corners lit, none cancelled
    for (const WidePoint& p : square)
        QCOMPARE(dc.image().pixel(p.x, p.y), kRed);
    dc.polygon(square);
    QCOMPARE(countLit(dc.image()), 0);
    dc.rectangle(12, 8, 2, 2); // the same outline from the other corner
    QCOMPARE(countLit(dc.image()), 32);
}

void tst_ViewCanvas::textStandsBottomCentre() {
    ViewCanvas dc = pixelCanvas(100, 100);
    dc.setRasterOp(ViewCanvas::RasterOp::Xor); // text is always copied
    dc.textBottomCentre({50, 60}, QStringLiteral("X"), qRgb(255, 255, 0));
    QRect box;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb c = dc.image().pixel(x, y);
            QVERIFY(c == kBlack || c == qRgb(255, 255, 0)); // no antialiasing
            if (c != kBlack)
                box |= QRect(x, y, 1, 1);
        }
    QVERIFY(!box.isEmpty());
    QVERIFY(box.bottom() < 60);
    QVERIFY(box.bottom() >= 50);
    QVERIFY(qAbs((box.left() + box.right()) / 2.0 - 50) <= 1.5);
}

QTEST_MAIN(tst_ViewCanvas)
#include "tst_ViewCanvas.moc"
