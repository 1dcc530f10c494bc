#include "figures/MachiningFigures.h"
#include "support/HandMadePath.h"

#include <QTest>

Q_DECLARE_METATYPE(ToolPath)
Q_DECLARE_METATYPE(Point3)

namespace {

bool near(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

#define COMPARE_NEAR(actual, expected)                                                             \
    QVERIFY2(near(actual, expected), qPrintable(QString("%1 is %2, expected %3")                   \
                                                    .arg(#actual)                                  \
                                                    .arg(actual, 0, 'g', 17)                       \
                                                    .arg(expected, 0, 'g', 17)))

const MachiningOptions kDefaults;

// Drills once at (5, 5) to Z-4 from R2 at F 60, dwelling 1.5 s at the bottom.
ToolPath dwellingDrill() {
    return HandMadePath()
        .feed(60)
        .rapid({5, 5, 5})
        .rapid({5, 5, 2})
        .line({5, 5, -4})
        .dwell(1.5)
        .rapid({5, 5, 5})
        .path();
}

} // namespace

class tst_MachiningFigures : public QObject {
    Q_OBJECT
private slots:
    void lengthsAndTimes_data();
    void lengthsAndTimes();
    void extentsReachArcExtremes_data();
    void extentsReachArcExtremes();
    void countsToolsAndRanges();
    void emptyPathHasNoExtentsOrRanges();
    void optionsChangeRapidAndToolChangeTimes();
    void timelineCountsEventsBeforeEachMove();
    void timelineStopsAtFirstUnknownMove();
};

void tst_MachiningFigures::lengthsAndTimes_data() {
    QTest::addColumn<ToolPath>("path");
    QTest::addColumn<double>("rapidLength");
    QTest::addColumn<double>("feedLength");
    QTest::addColumn<double>("feedUnknownLength");
    QTest::addColumn<double>("rapidSeconds");
    QTest::addColumn<double>("feedSeconds");
    QTest::addColumn<double>("dwellSeconds");
    QTest::addColumn<double>("toolChangeSeconds");
    QTest::addColumn<int>("knowledge");
    const int known = int(TimeKnowledge::Known);
    const int partial = int(TimeKnowledge::Partial);
    const int unknown = int(TimeKnowledge::Unknown);

    // 5 mm plunge and a 10 mm square: 45 mm at 100 mm/min.
    QTest::newRow("square at F 100") << HandMadePath()
                                            .feed(100)
                                            .rapid({0, 0, 5})
                                            .line({0, 0, 0})
                                            .line({10, 0, 0})
                                            .line({10, 10, 0})
                                            .line({0, 10, 0})
                                            .line({0, 0, 0})
                                            .path()
                                     << 5.0 << 45.0 << 0.0 << 0.06 << 27.0 << 0.0 << 0.0 << known;
    // 10 mm line, then a quarter of a circle of radius 10: 5 pi mm.
    QTest::newRow("quarter arc")
        << HandMadePath().feed(100).line({10, 0, 0}).arc(Plane::XY, {0, 10, 0}, {0, 0, 0}, 1).path()
        << 0.0 << 25.707963267948966 << 0.0 << 0.0 << 15.42477796076938 << 0.0 << 0.0 << known;
    // Two turns of radius 10 falling 2 mm: sqrt((4 pi 10)^2 + 2^2) at 200 mm/min.
    QTest::newRow("helix of two turns")
        << HandMadePath()
               .feed(200)
               .rapid({10, 0, 0})
               .arc(Plane::XY, {10, 0, -2}, {0, 0, 0}, -2)
               .path()
        << 10.0 << 125.67962063016809 << 0.0 << 0.12 << 37.70388618905043 << 0.0 << 0.0 << known;
    // Radius 10 to 20 over three quarter turns: the integral of sqrt(r^2 + r'^2).
    QTest::newRow("spiral to an end off the circle")
        << HandMadePath()
               .feed(100)
               .line({10, 0, 0})
               .arc(Plane::XY, {0, -20, 0}, {0, 0, 0}, 1)
               .path()
        << 0.0 << 81.41686914910339 << 0.0 << 0.0 << 48.85012148946203 << 0.0 << 0.0 << known;
    // Rapids sqrt(75) + 3 + 9 mm at 5000 mm/min, 6 mm at 60 mm/min.
    QTest::newRow("canned cycle with a dwell") << dwellingDrill() << 20.66025403784439 << 6.0 << 0.0
                                               << 0.24792304845413268 << 6.0 << 1.5 << 0.0 << known;
    // F 2 and F 4 in inverse time: 1/2 and 1/4 minute whatever the lengths.
    QTest::newRow("G93 inverse time")
        << HandMadePath()
               .feed(2, FeedMode::InverseTime)
               .line({10, 0, 0})
               .feed(4, FeedMode::InverseTime)
               .arc(Plane::XY, {0, 10, 0}, {0, 0, 0}, 1)
               .path()
        << 0.0 << 25.707963267948966 << 0.0 << 0.0 << 45.0 << 0.0 << 0.0 << known;
    // 0.1 mm per revolution at 1000 rpm: 100 mm/min over 50 mm.
    QTest::newRow("G95 per revolution")
        << HandMadePath().feed(0.1, FeedMode::PerRevolution).spindle(1000).line({50, 0, 0}).path()
        << 0.0 << 50.0 << 0.0 << 0.0 << 30.0 << 0.0 << 0.0 << known;
    QTest::newRow("G95 with S 0")
        << HandMadePath().feed(0.1, FeedMode::PerRevolution).line({50, 0, 0}).path() << 0.0 << 50.0
        << 50.0 << 0.0 << 0.0 << 0.0 << 0.0 << unknown;
    QTest::newRow("feed move without F, then one with")
        << HandMadePath().line({10, 0, 0}).feed(100).line({20, 0, 0}).path() << 0.0 << 20.0 << 10.0
        << 0.0 << 6.0 << 0.0 << 0.0 << partial;
    QTest::newRow("two tool changes")
        << HandMadePath().toolChange(1).rapid({0, 0, 5}).toolChange(2).path() << 5.0 << 0.0 << 0.0
        << 0.06 << 0.0 << 0.0 << 20.0 << known;
    QTest::newRow("NC data has no feeds")
        << HandMadePath().withoutFeeds().rapid({0, 0, 5}).line({10, 0, 5}).path() << 5.0 << 10.0
        << 10.0 << 0.06 << 0.0 << 0.0 << 0.0 << unknown;
    QTest::newRow("NC data without feed moves")
        << HandMadePath().withoutFeeds().rapid({0, 0, 5}).path() << 5.0 << 0.0 << 0.0 << 0.06 << 0.0
        << 0.0 << 0.0 << unknown;
}

void tst_MachiningFigures::lengthsAndTimes() {
    QFETCH(ToolPath, path);
    QFETCH(double, rapidLength);
    QFETCH(double, feedLength);
    QFETCH(double, feedUnknownLength);
    QFETCH(double, rapidSeconds);
    QFETCH(double, feedSeconds);
    QFETCH(double, dwellSeconds);
    QFETCH(double, toolChangeSeconds);
    QFETCH(int, knowledge);
    const MachiningFigures f = MachiningFigures::compute(path, 10, kDefaults);
    COMPARE_NEAR(f.rapidLength, rapidLength);
    COMPARE_NEAR(f.feedLength, feedLength);
    COMPARE_NEAR(f.feedUnknownLength, feedUnknownLength);
    COMPARE_NEAR(f.rapidSeconds, rapidSeconds);
    COMPARE_NEAR(f.feedSeconds, feedSeconds);
    COMPARE_NEAR(f.dwellSeconds, dwellSeconds);
    COMPARE_NEAR(f.toolChangeSeconds, toolChangeSeconds);
    COMPARE_NEAR(f.totalSeconds(), rapidSeconds + feedSeconds + dwellSeconds + toolChangeSeconds);
    QCOMPARE(int(f.feedTimeKnowledge()), knowledge);
}

void tst_MachiningFigures::extentsReachArcExtremes_data() {
    QTest::addColumn<ToolPath>("path");
    QTest::addColumn<Point3>("min");
    QTest::addColumn<Point3>("max");
    const Point3 origin{0, 0, 0};
    QTest::newRow("quarter arc reaches no extreme")
        << HandMadePath().rapid({10, 0, 0}).arc(Plane::XY, {0, 10, 0}, origin, 1).path() << origin
        << Point3{10, 10, 0};
    QTest::newRow("clockwise half circle passes -Y")
        << HandMadePath().rapid({10, 0, 0}).arc(Plane::XY, {-10, 0, 0}, origin, -1).path()
        << Point3{-10, -10, 0} << Point3{10, 0, 0};
    // Clockwise seen from +Y, so from X0 to X10 through Z-5.
    QTest::newRow("G18 G2 passes -Z")
        << HandMadePath().rapid({0, 7, 0}).arc(Plane::XZ, {10, 7, 0}, {5, 7, 0}, -1).path()
        << Point3{0, 0, -5} << Point3{10, 7, 0};
    QTest::newRow("G18 G3 passes +Z")
        << HandMadePath().rapid({0, 7, 0}).arc(Plane::XZ, {10, 7, 0}, {5, 7, 0}, 1).path() << origin
        << Point3{10, 7, 5};
    // Counter-clockwise seen from +X, so from Y0 to Y10 through Z-5.
    QTest::newRow("G19 G3 passes -Z")
        << HandMadePath().arc(Plane::YZ, {0, 10, 0}, {0, 5, 0}, 1).path() << Point3{0, 0, -5}
        << Point3{0, 10, 0};
    QTest::newRow("full circle")
        << HandMadePath().rapid({10, 0, 0}).arc(Plane::XY, {10, 0, 0}, origin, 1).path()
        << Point3{-10, -10, 0} << Point3{10, 10, 0};
    QTest::newRow("helix of three turns")
        << HandMadePath().rapid({10, 0, 5}).arc(Plane::XY, {10, 0, -1}, {0, 0, 5}, 3).path()
        << Point3{-10, -10, -1} << Point3{10, 10, 5};
    // The radius grows from 10 to 20 over three quarter turns: 13.33 at +Y, 16.67 at -X.
    QTest::newRow("spiral to an end off the circle")
        << HandMadePath().rapid({10, 0, 0}).arc(Plane::XY, {0, -20, 0}, origin, 1).path()
        << Point3{-16.666666666666668, -20, 0} << Point3{10, 13.333333333333334, 0};
    // Over two turns from radius 10 to 20 the second pass reaches further.
    QTest::newRow("spiral of two turns")
        << HandMadePath().rapid({10, 0, 0}).arc(Plane::XY, {20, 0, 0}, origin, 2).path()
        << Point3{-17.5, -18.75, 0} << Point3{20, 16.25, 0};
}

void tst_MachiningFigures::extentsReachArcExtremes() {
    QFETCH(ToolPath, path);
    QFETCH(Point3, min);
    QFETCH(Point3, max);
    const MachiningFigures f = MachiningFigures::compute(path, 1, kDefaults);
    QVERIFY(f.extents);
    COMPARE_NEAR(f.extents->min.x, min.x);
    COMPARE_NEAR(f.extents->min.y, min.y);
    COMPARE_NEAR(f.extents->min.z, min.z);
    COMPARE_NEAR(f.extents->max.x, max.x);
    COMPARE_NEAR(f.extents->max.y, max.y);
    COMPARE_NEAR(f.extents->max.z, max.z);
    COMPARE_NEAR(f.extents->size().x, max.x - min.x);
}

void tst_MachiningFigures::countsToolsAndRanges() {
    const ToolPath path = HandMadePath()
                              .onLine(2)
                              .toolChange(3)
                              .onLine(3)
                              .spindle(8000)
                              .rapid({0, 0, 5})
                              .feed(200)
                              .line({10, 0, 5})
                              .spindle(12000)
                              .arc(Plane::XY, {0, 10, 5}, {0, 0, 5}, 1)
                              .feed(0.05, FeedMode::PerRevolution)
                              .line({0, 20, 5})
                              .onLine(9)
                              .toolChange(7)
                              .feed(0)
                              .spindle(0)
                              .line({0, 30, 5})
                              .diagnostic(4, Diagnostic::Kind::Error)
                              .diagnostic(4, Diagnostic::Kind::Error)
                              .diagnostic(4, Diagnostic::Kind::Note)
                              .diagnostic(6, Diagnostic::Kind::Error)
                              .path();
    const MachiningFigures f = MachiningFigures::compute(path, 12, kDefaults);
    QCOMPARE(f.lines, 12);
    QCOMPARE(f.rapidMoves, 1);
    QCOMPARE(f.feedMoves, 3);
    QCOMPARE(f.arcMoves, 1);
    QCOMPARE(f.errorLines, 2);
    QCOMPARE(f.noteLines, 1);
    QCOMPARE(f.feedUnknownMoves, 1);
    QCOMPARE(f.tools.size(), 2u);
    QCOMPARE(f.tools[0].tool, 3);
    QCOMPARE(f.tools[0].line, 2);
    QCOMPARE(f.tools[1].tool, 7);
    QCOMPARE(f.tools[1].line, 9);
    // 200 mm/min, and 0.05 mm/rev at 12000 rpm = 600 mm/min; the move without F counts in neither.
    QVERIFY(f.feedRange);
    QCOMPARE(f.feedRange->min, 200.0);
    QCOMPARE(f.feedRange->max, 600.0);
    QVERIFY(f.spindleRange);
    QCOMPARE(f.spindleRange->min, 8000.0);
    QCOMPARE(f.spindleRange->max, 12000.0);
}

void tst_MachiningFigures::emptyPathHasNoExtentsOrRanges() {
    MachiningFigures f = MachiningFigures::compute(ToolPath{}, 0, kDefaults);
    QVERIFY(!f.extents);
    QVERIFY(!f.feedRange);
    QVERIFY(!f.spindleRange);
    QCOMPARE(f.feedTimeKnowledge(), TimeKnowledge::Known);
    QCOMPARE(f.totalSeconds(), 0.0);

    f = MachiningFigures::compute(HandMadePath().spindle(9000).rapid({1, 2, 3}).path(), 1,
                                  kDefaults);
    QVERIFY(f.extents);
    QVERIFY(!f.feedRange);
    QVERIFY(!f.spindleRange);
}

void tst_MachiningFigures::optionsChangeRapidAndToolChangeTimes() {
    const ToolPath path = HandMadePath().toolChange(1).rapid({0, 0, 100}).path();
    const MachiningFigures f = MachiningFigures::compute(path, 2, {1000, 4.5});
    COMPARE_NEAR(f.rapidSeconds, 6.0);
    COMPARE_NEAR(f.toolChangeSeconds, 4.5);
}

void tst_MachiningFigures::timelineCountsEventsBeforeEachMove() {
    const MachiningTimeline timeline =
        MachiningFigures::compute(dwellingDrill(), 5, kDefaults).timeline;
    COMPARE_NEAR(*timeline.secondsAtEnd(0), 0.10392304845413264);
    COMPARE_NEAR(*timeline.secondsAtEnd(2), 6.139923048454133);
    // The dwell after the feed move counts in the retract, not in the feed.
    COMPARE_NEAR(*timeline.secondsAtEnd(3), 7.747923048454132);
    QVERIFY(!timeline.secondsAtEnd(4));

    const MachiningTimeline changeFirst =
        MachiningFigures::compute(HandMadePath().toolChange(1).rapid({0, 0, 5}).path(), 2,
                                  kDefaults)
            .timeline;
    COMPARE_NEAR(*changeFirst.secondsAtEnd(0), 10.06);
}

void tst_MachiningFigures::timelineStopsAtFirstUnknownMove() {
    const ToolPath withoutF =
        HandMadePath().rapid({0, 0, 5}).line({10, 0, 5}).feed(100).line({20, 0, 5}).path();
    const MachiningTimeline timeline = MachiningFigures::compute(withoutF, 3, kDefaults).timeline;
    COMPARE_NEAR(*timeline.secondsAtEnd(0), 0.06);
    QVERIFY(!timeline.secondsAtEnd(1));
    QVERIFY(!timeline.secondsAtEnd(2));

    ToolPath ncData = HandMadePath().feed(100).rapid({0, 0, 5}).line({10, 0, 5}).path();
    ncData.hasFeeds = false;
    const MachiningTimeline ncTimeline = MachiningFigures::compute(ncData, 2, kDefaults).timeline;
    QVERIFY(ncTimeline.secondsAtEnd(0));
    QVERIFY(!ncTimeline.secondsAtEnd(1));
}

QTEST_APPLESS_MAIN(tst_MachiningFigures)
#include "tst_MachiningFigures.moc"
