// Feed per revolution under constant surface speed, V 100 m/min and F 0.2
// mm/rev: the times worked out by integrating 1 / (F n(r)) by hand, where
// n = 100000 / (2 pi r) rpm, held at the limit below r = 7.958 for 2000 rpm.
#include "figures/MoveTiming.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(PathMove)

namespace {

PathMove turningMove(MoveKind kind, Point3 start, Point3 end, float limit) {
    PathMove move;
    move.kind = kind;
    move.start = start;
    move.end = end;
    move.plane = Plane::XZ;
    move.feed = 0.2;
    move.feedMode = FeedMode::PerRevolution;
    move.spindle = 500; // the rpm last set: not what the spindle turns at under G96
    move.surfaceSpeed = 100;
    move.spindleLimit = limit;
    return move;
}

} // namespace

class tst_SurfaceSpeedTime : public QObject {
    Q_OBJECT
private slots:
    void seconds_data();
    void seconds();
    void rateIsTheMeanOverTheMove();
};

void tst_SurfaceSpeedTime::seconds_data() {
    QTest::addColumn<PathMove>("move");
    QTest::addColumn<double>("seconds");

    // 50 mm at r 20: n 795.8 rpm throughout.
    QTest::newRow("along Z") << turningMove(MoveKind::Feed, {20, 0, 0}, {20, 0, -50}, 0)
                             << 18.849556;
    // The integral of r dr from 50 to 0: pi / 8 minutes.
    QTest::newRow("facing to the axis")
        << turningMove(MoveKind::Feed, {50, 0, 0}, {0, 0, 0}, 0) << 23.561945;
    QTest::newRow("facing to the axis, held at 2000 rpm")
        << turningMove(MoveKind::Feed, {50, 0, 0}, {0, 0, 0}, 2000) << 24.158776;
    QTest::newRow("across the axis")
        << turningMove(MoveKind::Feed, {10, 0, 0}, {-10, 0, 0}, 0) << 1.884956;
    QTest::newRow("across the axis, held")
        << turningMove(MoveKind::Feed, {10, 0, 0}, {-10, 0, 0}, 2000) << 3.078618;

    // R5 about r 20, from r 25 to r 20: the integral of (20 + 5 cos) over a
    // quarter turn, not the mid radius.
    PathMove quarter = turningMove(MoveKind::Arc, {25, 0, 0}, {20, 0, 5}, 0);
    quarter.centre = {20, 0, 0};
    quarter.rotation = -1;
    QTest::newRow("quarter arc") << quarter << 3.432120;
    // R10 about the axis, from r 10 over to r -10: held around the axis.
    PathMove half = turningMove(MoveKind::Arc, {10, 0, 0}, {-10, 0, 0}, 2000);
    half.rotation = 1;
    QTest::newRow("half circle over the axis, held") << half << 5.043888;
}

void tst_SurfaceSpeedTime::seconds() {
    QFETCH(PathMove, move);
    QFETCH(double, seconds);
    const std::optional<double> made = moveSeconds(move, moveLength(move), true, {});
    QVERIFY(made);
    QVERIFY2(std::abs(*made - seconds) < 1e-5, qPrintable(QString::number(*made, 'g', 10)));
}

void tst_SurfaceSpeedTime::rateIsTheMeanOverTheMove() {
    const PathMove facing = turningMove(MoveKind::Feed, {50, 0, 0}, {0, 0, 0}, 2000);
    QVERIFY(std::abs(*feedRate(facing, 50) - 50 / (24.158776 / 60)) < 1e-3);
    // A move of no length runs at its start's rpm: 0.2 mm/rev at 795.8 rpm.
    const PathMove still = turningMove(MoveKind::Feed, {20, 0, 0}, {20, 0, 0}, 0);
    QVERIFY(std::abs(*feedRate(still, 0) - 159.154943) < 1e-5);
    // At the axis with no limit the rpm has no bound: no rate to give.
    QVERIFY(!feedRate(turningMove(MoveKind::Feed, {0, 0, 0}, {0, 0, -5}, 0), 5));
}

QTEST_APPLESS_MAIN(tst_SurfaceSpeedTime)
#include "tst_SurfaceSpeedTime.moc"
