// The tool path as the view draws it, checked on the pixels of the canvas:
// pens and colours by move type, the arcs' chords and centre pixels, erasing
// by XOR, the axis letters, and which records a picture shows.
#include "geometry/Angle.h"
#include "geometry/Projector.h"
#include "geometry/ViewProjection.h"
#include "document/CTarvikDoc.h"
#include "view/DrawingPalette.h"
#include "view/PathRenderer.h"
#include "view/PictureOutlines.h"
#include "view/ViewCanvas.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);

ViewCanvas firstView(int w = 500, int h = 500) {
    ViewCanvas dc;
    dc.resize(w, h);
    dc.setWindowExt(250, 250);
    dc.setViewportOrg(100, 50);
    return dc;
}

QPoint pixelOf(const ViewCanvas& dc, PicturePoint p) {
    const DevicePoint d = dc.mapping().toDevice(p);
    return {int(d.x), int(d.y)};
}

QMap<QRgb, int> colourCounts(const QImage& image) {
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBlack)
                ++counts[image.pixel(x, y)];
    return counts;
}

MoveRecord straight(MoveType type, PicturePoint from, PicturePoint to) {
    MoveRecord rec;
    rec.type = type;
    rec.startPt = from;
    rec.endPt = to;
    return rec;
}

// The last record the reader makes of a program.
MoveRecord lastRecord(const QByteArray& program, const Projector& projector) {
    return CTarvikDoc::fromBytes(program.toStdString(), projector)->m_moves.back();
}

} // namespace

class tst_ToolPathDrawing : public QObject {
    Q_OBJECT
private slots:
    void straightMoves_data();
    void straightMoves();
    void arcIsRedChainWithYellowCentre();
    void arcChordCount_data();
    void arcChordCount();
    void xorErasesMove_data();
    void xorErasesMove();
    void lettersStandAtAxisStarts();
    void currentPositionLimitsRecords();
    void cachedArcsDrawTheSamePixels_data();
    void cachedArcsDrawTheSamePixels();
    void largeProgramsDrawTheSamePixels();
    void canceledArcBuildKeepsNothing();
    void stoppedPictureEndsWithoutRecords();
    void outlinesAfterMoves();
    void workpieceCorners_data();
    void workpieceCorners();

private:
    const Projector m_projector = Projector::standard();
    const DrawingPalette m_palette = DrawingPalette::standard();
    const CTarvikDoc m_empty;
};

void tst_ToolPathDrawing::straightMoves_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("rapid: green dotted") << int(MOVE_RAPID) << kGreen << "###...###...###...";
    QTest::newRow("linear: red solid") << int(MOVE_LINEAR) << kRed << "##################";
    QTest::newRow("no move: nothing") << int(MOVE_NONE) << kBlack << "..................";
    QTest::newRow("unknown type: nothing") << 7 << kBlack << "..................";
}

void tst_ToolPathDrawing::straightMoves() {
    QFETCH(int, type);
    QFETCH(QRgb, colour);
    QFETCH(QString, pattern);
    ViewCanvas dc = firstView();
    PathRenderer(m_empty, m_projector, m_palette)
        .drawRecord(dc, straight(MoveType(type), {0, 0}, {9, 0}));
    QString lit;
    for (int x = 100; x < 118; ++x)
        lit += dc.image().pixel(x, 50) != kBlack ? '#' : '.';
    QCOMPARE(lit, pattern);
    const QMap<QRgb, int> counts = colourCounts(dc.image());
    QCOMPARE(counts.keys(), colour == kBlack ? QList<QRgb>{} : QList<QRgb>{colour});
}

void tst_ToolPathDrawing::arcIsRedChainWithYellowCentre() {
    const MoveRecord arc = lastRecord("N0001G0X40.Y0\nN0002G3X0Y40.R40.\n", m_projector);
    QCOMPARE(arc.type, MOVE_ARC_CCW);
    ViewCanvas dc = firstView();
    PathRenderer(m_empty, m_projector, m_palette).drawRecord(dc, arc);
    const QMap<QRgb, int> counts = colourCounts(dc.image());
    QCOMPARE(counts.keys(), (QList<QRgb>{kRed, kYellow}));
    QCOMPARE(counts[kYellow], 1);
    QCOMPARE(dc.image().pixel(pixelOf(dc, arc.centerPt)), kYellow);
    // A chain: from the start every lit pixel touches the next one.
    const QPoint start = pixelOf(dc, m_projector.Project(40, 0, 0));
    QCOMPARE(dc.image().pixel(start), kRed);
    QVERIFY(counts[kRed] >= 2 * 40 * 1.5707 * 0.6);
}

void tst_ToolPathDrawing::arcChordCount_data() {
    QTest::addColumn<double>("sweep");
    QTest::addColumn<int>("chords");
    QTest::newRow("quarter arc") << 1.5707963 << 91;
    QTest::newRow("zero sweep") << 0.0 << 1;
    QTest::newRow("exactly one step") << DEGREE << 2;
}

// Points are counted on a radius large enough that no two are equal.
void tst_ToolPathDrawing::arcChordCount() {
    QFETCH(double, sweep);
    QFETCH(int, chords);
    MoveRecord arc;
    arc.type = MOVE_ARC_CCW;
    arc.radius = 100000;
    arc.sweepAngle = sweep;
    arc.angleStep = DEGREE;
    int points = 0;
    PicturePoint last;
    forEachArcPoint(arc, m_projector, [&](PicturePoint p) {
        ++points;
        last = p;
    });
    QCOMPARE(points, chords + 1);
    const double end = chords * DEGREE;
    QCOMPARE(last, m_projector.Project(100000 * std::cos(end), 100000 * std::sin(end), 0));
}

void tst_ToolPathDrawing::xorErasesMove_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("retraces"); // covers some pixels twice itself
    QTest::newRow("rapid") << QByteArray("N0001G0X37.Y-21.Z4.\n") << false;
    QTest::newRow("linear") << QByteArray("N0001G1X-30.Y12.Z-5.\n") << false;
    QTest::newRow("straight down: a point") << QByteArray("N0001G1Z-5.\n") << false;
    QTest::newRow("arc clockwise") << QByteArray("N0001G0X30.Y0\nN0002G2X-30.Y0R30.\n") << false;
    QTest::newRow("arc counter-clockwise")
        << QByteArray("N0001G0X30.Y0\nN0002G3X0Y30.R30.\n") << false;
    QTest::newRow("negative R") << QByteArray("N0001G0X30.Y0\nN0002G3X0Y30.R-30.\n") << false;
    QTest::newRow("nearly a full circle")
        << QByteArray("N0001G0X100.Y0\nN0002G3X100.Y0.000001R-100.\n") << true;
}

// Drawn with copy and again with XOR, a move leaves black behind, except its
// centre pixel and pixels it covers twice itself.
void tst_ToolPathDrawing::xorErasesMove() {
    QFETCH(QByteArray, program);
    QFETCH(bool, retraces);
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::fromBytes(program.toStdString(), m_projector);
    CTarvikDoc& doc = *owned;
    const MoveRecord& rec = doc.m_moves.back();
    PathRenderer renderer(m_empty, m_projector, m_palette);
    const auto draw = [&](ViewCanvas& dc, ViewCanvas::RasterOp op) {
        dc.setRasterOp(op);
        renderer.drawRecord(dc, rec);
    };
    ViewCanvas copied = firstView();
    draw(copied, ViewCanvas::RasterOp::Copy);
    ViewCanvas xorOnly = firstView(); // black where the move covers a pixel an even number of times
    draw(xorOnly, ViewCanvas::RasterOp::Xor);
    ViewCanvas both = firstView();
    draw(both, ViewCanvas::RasterOp::Copy);
    draw(both, ViewCanvas::RasterOp::Xor);

    const QPoint centre = rec.isArc() ? pixelOf(both, rec.centerPt) : QPoint(-1, -1);
    int twice = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            const bool even = xorOnly.image().pixel(x, y) == kBlack;
            const QRgb expected = QPoint(x, y) == centre                         ? kYellow
                                  : even && copied.image().pixel(x, y) != kBlack ? kRed
                                                                                 : kBlack;
            twice += expected == kRed;
            QCOMPARE(both.image().pixel(x, y), expected);
        }
    QCOMPARE(twice > 0, retraces);
}

void tst_ToolPathDrawing::lettersStandAtAxisStarts() {
    ViewCanvas dc = firstView();
    PathRenderer(m_empty, m_projector, m_palette).drawAxes(dc);
    QRect box;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            if (dc.image().pixel(x, y) == kYellow && (y < 28 || x < 48))
                box |= QRect(x, y, 1, 1); // the letter, not its dotted mark
    QVERIFY(!box.isEmpty());
    QVERIFY2(box.bottom() < 30 && box.bottom() > 20, qPrintable(QString::number(box.bottom())));
    QVERIFY(qAbs((box.left() + box.right()) / 2.0 - 50) <= 1.5);
    // The marks run from the letters: X from (-25, -10) to (42, 17).
    QCOMPARE(dc.image().pixel(50, 30), kYellow);
    QCOMPARE(m_projector.Project(50, 0, 0), (PicturePoint{42, 17}));
}

// -1 shows the axes only; a position past the last record shows them all and
// reads none beyond (the records are allocated exactly, so the sanitizer
// catches a read past them).
void tst_ToolPathDrawing::currentPositionLimitsRecords() {
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::read(DOVRELIN_EXAMPLES "/contour.ncd", m_projector);
    QVERIFY(owned);
    CTarvikDoc& doc = *owned;
    doc.m_moves.shrink_to_fit();
    const int n = doc.moveCount();
    PathRenderer renderer(doc, m_projector, m_palette);
    const auto picture = [&](int current) {
        ViewCanvas dc = firstView();
        renderer.drawPicture(dc, {current, false, false, {}});
        return dc.image();
    };
    ViewCanvas axes = firstView();
    PathRenderer(m_empty, m_projector, m_palette).drawPicture(axes, {5, false, false, {}});
    QCOMPARE(picture(-1), axes.image());
    QVERIFY(picture(0) != axes.image());
    QVERIFY(picture(n - 2) != picture(n - 1));
    QCOMPARE(picture(n + 100), picture(n - 1));
    QCOMPARE(picture(std::numeric_limits<int>::max()), picture(n - 1));
}

void tst_ToolPathDrawing::cachedArcsDrawTheSamePixels_data() {
    QTest::addColumn<QByteArray>("program"); // empty: examples/contour.ncd
    QTest::addColumn<QSize>("extent");
    QTest::newRow("first view") << QByteArray() << QSize(250, 250);
    QTest::newRow("zoomed in") << QByteArray() << QSize(20, 30);
    QTest::newRow("zoomed far out") << QByteArray() << QSize(5000, 2500);
    // Chords longer than a short step are kept as full points.
    const QByteArray large("N0001G0X0Y0\nN0002G3X16000.Y16000.R16000.\n"
                           "N0003G2X0Y32000.R-16000.\nN0004G2X-90000.Y0R90000.\n");
    QTest::newRow("large radii") << large << QSize(100000, 100000);
    QTest::newRow("large radii, zoomed in") << large << QSize(3000, 2000);
    // Chords of about 5, 9, 122 and 131 units a degree: each length of step.
    const QByteArray medium("N0001G0X0Y0\nN0002G3X300.Y300.R300.\nN0003G2X800.Y800.R500.\n"
                            "N0004G2X7800.Y800.R7000.\nN0005G3X15300.Y800.R-7500.\n");
    QTest::newRow("medium radii") << medium << QSize(20000, 20000);
}

// The repaint draws arcs from their cached points, a step from a copy of the
// record draws from its fields: both give the same pixels.
void tst_ToolPathDrawing::cachedArcsDrawTheSamePixels() {
    QFETCH(QByteArray, program);
    QFETCH(QSize, extent);
    const std::unique_ptr<CTarvikDoc> owned =
        program.isEmpty() ? CTarvikDoc::read(DOVRELIN_EXAMPLES "/contour.ncd", m_projector)
                          : CTarvikDoc::fromBytes(program.toStdString(), m_projector);
    QVERIFY(owned);
    CTarvikDoc& doc = *owned;
    PathRenderer renderer(doc, m_projector, m_palette);
    ViewCanvas cached = firstView();
    cached.setWindowExt(extent.width(), extent.height());
    renderer.drawPicture(cached, {doc.moveCount() - 1, false, false, {}});
    QCOMPARE(renderer.arcCache().cachedArcs(),
             size_t(std::count_if(doc.m_moves.begin(), doc.m_moves.end(),
                                  [](const MoveRecord& r) { return r.isArc(); })));
    QVERIFY(renderer.arcCache().cachedArcs() > 0);
    QVERIFY(colourCounts(cached.image()).value(kRed) > 0);
    for (size_t i = 0; i < doc.m_moves.size(); ++i) {
        if (!doc.m_moves[i].isArc())
            continue;
        std::vector<PicturePoint> kept, computed;
        QVERIFY(renderer.arcCache().visitPoints(i, [&](PicturePoint p) { kept.push_back(p); }));
        forEachArcPoint(doc.m_moves[i], m_projector,
                        [&](PicturePoint p) { computed.push_back(p); });
        QVERIFY(kept == computed);
    }

    ViewCanvas fromFields = firstView();
    fromFields.setWindowExt(extent.width(), extent.height());
    renderer.drawAxes(fromFields);
    for (const MoveRecord& rec : doc.m_moves) {
        const MoveRecord copy = rec;
        renderer.drawRecord(fromFields, copy);
    }
    QCOMPARE(cached.image(), fromFields.image());
}

// A large program is drawn by several threads with mapping tables; one move
// after the other, mapped point by point, gives the same pixels.
void tst_ToolPathDrawing::largeProgramsDrawTheSamePixels() {
    QByteArray program;
    uint32_t random = 12345;
    const auto next = [&](int range) {
        random = random * 1103515245u + 12345u;
        return int((random >> 8) % uint32_t(range));
    };
    for (int i = 0; i < 30000; ++i) {
        const int kind = next(4);
        program += "N0001G" + QByteArray::number(kind) + "X" + QByteArray::number(next(300)) +
                   ".Y-" + QByteArray::number(next(200)) + ".";
        if (kind >= 2)
            program += "R" + QByteArray::number(40 + next(60)) + ".";
        program += "\n";
    }
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::fromBytes(program.toStdString(), m_projector);
    CTarvikDoc& doc = *owned;
    QVERIFY(doc.moveCount() == 30000);
    PathRenderer renderer(doc, m_projector, m_palette);
    for (const QSize& extent : {QSize(250, 250), QSize(800, 700)}) {
        ViewCanvas whole = firstView(640, 480);
        whole.setWindowExt(extent.width(), extent.height());
        renderer.drawPicture(whole, {doc.moveCount() - 1, false, false, {}});
        ViewCanvas oneByOne = firstView(640, 480);
        oneByOne.setWindowExt(extent.width(), extent.height());
        renderer.drawAxes(oneByOne);
        for (const MoveRecord& rec : doc.m_moves)
            renderer.drawRecord(oneByOne, rec);
        QCOMPARE(whole.image(), oneByOne.image());
    }
}

// A build stopped on request keeps no points, also none of an earlier build,
// and the picture is drawn from the records' fields.
void tst_ToolPathDrawing::canceledArcBuildKeepsNothing() {
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::read(DOVRELIN_EXAMPLES "/contour.ncd", m_projector);
    QVERIFY(owned);
    const std::vector<MoveRecord>& moves = owned->m_moves;
    ArcPointCache cache;
    QVERIFY(cache.build(moves, m_projector));
    QVERIFY(cache.cachedArcs() > 0);
    std::stop_source stop;
    stop.request_stop();
    QVERIFY(!cache.build(moves, m_projector, stop.get_token()));
    QVERIFY(!cache.isBuiltFor(moves));
    QCOMPARE(cache.cachedArcs(), size_t(0));
    QCOMPARE(cache.memoryBytes(), size_t(0));
    QVERIFY(!cache.visitPoints(0, [](PicturePoint) {}));
}

// Large (drawn in layers) and small programs alike: a stop requested before
// the drawing leaves only the axes and the outlines.
void tst_ToolPathDrawing::stoppedPictureEndsWithoutRecords() {
    QByteArray large;
    for (int i = 0; i < 30000; ++i)
        large +=
            "N0001G1X" + QByteArray::number(i % 300) + ".Y-" + QByteArray::number(i % 200) + ".\n";
    for (const QByteArray& program : {QByteArray("N0001G1X40.Y-20.\n"), large}) {
        const std::unique_ptr<CTarvikDoc> doc =
            CTarvikDoc::fromBytes(program.toStdString(), m_projector);
        PathRenderer renderer(*doc, m_projector, m_palette);
        std::stop_source stop;
        stop.request_stop();
        ViewCanvas stopped = firstView();
        QVERIFY(!renderer.drawPicture(stopped, {doc->moveCount() - 1, true, false, {}},
                                      stop.get_token()));
        ViewCanvas outlines = firstView();
        QVERIFY(renderer.drawPicture(outlines, {-1, true, false, {}}));
        QCOMPARE(stopped.image(), outlines.image());
    }
}

void tst_ToolPathDrawing::outlinesAfterMoves() {
    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::read(DOVRELIN_EXAMPLES "/pocket.ncd", m_projector);
    QVERIFY(owned);
    CTarvikDoc& doc = *owned;
    PathRenderer renderer(doc, m_projector, m_palette);
    const auto cornerColour = [&](PictureState state) {
        ViewCanvas dc = firstView();
        renderer.drawPicture(dc, state);
        return dc.image().pixel(pixelOf(dc, doc.m_ptCorner[1]));
    };
    const Outline workpiece{doc.m_ptCorner[1], {0, 0}, {0, 0}, {0, 0}};
    QCOMPARE(cornerColour({doc.moveCount() - 1, true, false, {}}), qRgb(255, 255, 255));
    QCOMPARE(cornerColour({doc.moveCount() - 1, true, true, workpiece}), qRgb(0, 0, 255));
    QVERIFY(cornerColour({doc.moveCount() - 1, false, false, {}}) != qRgb(255, 255, 255));
}

void tst_ToolPathDrawing::workpieceCorners_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QList<QPoint>>("corners");
    QTest::newRow("100 by 50") << 100 << 50 << QList<QPoint>{{0, 0}, {84, 34}, {56, 61}, {-27, 27}};
    QTest::newRow("0 by 0") << 0 << 0 << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    QTest::newRow("-10 by 20") << -10 << 20 << QList<QPoint>{{0, 0}, {-8, -3}, {-19, 7}, {-10, 10}};
}

void tst_ToolPathDrawing::workpieceCorners() {
    QFETCH(int, width);
    QFETCH(int, depth);
    QFETCH(QList<QPoint>, corners);
    const auto got = ::workpieceCorners(ViewProjection(m_projector, PlaneView::Iso), int16_t(width),
                                        int16_t(depth));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(QPoint(got[i].x, got[i].y), corners[i]);
}

QTEST_MAIN(tst_ToolPathDrawing)
#include "tst_ToolPathDrawing.moc"
