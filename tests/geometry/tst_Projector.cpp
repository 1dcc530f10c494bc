#include "geometry/Angle.h"
#include "geometry/Projector.h"

#include <QTest>

#include <cmath>
#include <limits>

class tst_Projector : public QObject {
    Q_OBJECT
private slots:
    void constants();
    void project_data();
    void project();
    void roundMilli_data();
    void roundMilli();
    void solveArc_data();
    void solveArc();
    void solveArcFailures_data();
    void solveArcFailures();
    void negativeRadiusTracesTheLongerArc_data();
    void negativeRadiusTracesTheLongerArc();

private:
    const Projector m_projector = Projector::standard();
};

void tst_Projector::constants() {
    QCOMPARE(DEGREE, 0.017453277777777776);
    QCOMPARE(m_projector.rotX(), 2.4434588888888884);
    QCOMPARE(m_projector.rotY(), -0.5759581666666667);
    QCOMPARE(m_projector.rotView(), 0.7853975);
}

void tst_Projector::project_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    const double big = 1e300;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("origin") << 0.0 << 0.0 << 0.0 << 0 << 0;
    QTest::newRow("x10") << 10.0 << 0.0 << 0.0 << 8 << 3;
    QTest::newRow("y10") << 0.0 << 10.0 << 0.0 << 5 << -5;
    QTest::newRow("z10 truncates -0.039 to 0") << 0.0 << 0.0 << 10.0 << 0 << -7;
    QTest::newRow("mixed") << 100.0 << -50.0 << -10.0 << 57 << 69;
    QTest::newRow("y-100") << 0.0 << -100.0 << 0.0 << -54 << 54;
    QTest::newRow("z-100") << 0.0 << 0.0 << -100.0 << 0 << 76;
    QTest::newRow("negative truncates toward zero") << -30.0 << 0.0 << 0.0 << -25 << -10;
    QTest::newRow("x1 falls on origin") << 1.0 << 0.0 << 0.0 << 0 << 0;
    QTest::newRow("y1 falls on origin") << 0.0 << 1.0 << 0.0 << 0 << 0;
    QTest::newRow("saturates high") << big << 0.0 << 0.0 << INT32_MAX << INT32_MAX;
    QTest::newRow("saturates low") << -big << 0.0 << 0.0 << INT32_MIN << INT32_MIN;
    QTest::newRow("infinity, NaN on the other axis") << inf << 0.0 << 0.0 << INT32_MAX << 0;
    QTest::newRow("nan gives 0") << nan << 0.0 << 0.0 << 0 << 0;
}

void tst_Projector::project() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(int, px);
    QFETCH(int, py);
    const PicturePoint p = m_projector.Project(x, y, z);
    QCOMPARE(p.x, px);
    QCOMPARE(p.y, py);
}

void tst_Projector::roundMilli_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("rounded");
    QTest::newRow("down") << 2.0004 << 2.0;
    QTest::newRow("up") << 2.0006 << 2.001;
    QTest::newRow("negative small") << -0.0016 << -0.001;
    QTest::newRow("negative to zero") << -0.0004 << 0.0;
    QTest::newRow("negative not symmetric") << -1.2346 << -1.234;
    QTest::newRow("saturates") << 1e12 << 2147483.647;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void tst_Projector::roundMilli() {
    QFETCH(double, v);
    QFETCH(double, rounded);
    QCOMPARE(Projector::RoundMilli(v), rounded);
}

void tst_Projector::solveArc_data() {
    QTest::addColumn<int>("dir");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("G3 quarter") << 1 << 10.0 << 0.0 << 0.0 << 10.0 << 10.0 << 0.0 << 0.0 << 0.0
                                << 1.5707963 << 1e-5;
    QTest::newRow("G2 quarter") << 0 << 10.0 << 0.0 << 0.0 << -10.0 << 10.0 << 0.0 << 0.0 << 0.0
                                << 1.5707963 << 1e-5;
    QTest::newRow("G2 axis case") << 0 << 0.0 << 10.0 << 10.0 << 0.0 << 10.0 << 0.0 << 0.0
                                  << 1.570795 << 1.5707963 << 1e-5;
    QTest::newRow("G3 45 degrees") << 1 << 7.071 << 7.071 << -7.071 << 7.071 << 10.0 << 0.0 << 0.0
                                   << 0.78541 << 1.5707963 << 1e-3;
    QTest::newRow("G2 3-4-5") << 0 << -3.0 << 4.0 << 3.0 << 4.0 << 5.0 << 0.0 << 0.0 << 2.214294
                              << 1.287002 << 1e-5;
    QTest::newRow("G3 3-4-5") << 1 << -3.0 << 4.0 << 3.0 << 4.0 << 5.0 << 0.0 << 8.0 << 4.068884
                              << 1.287002 << 1e-5;
    QTest::newRow("G3 half circle vertical chord")
        << 1 << 5.0 << 5.0 << 5.0 << -5.0 << 5.0 << 5.0 << 0.0 << 1.570795 << 3.1415927 << 1e-5;
    QTest::newRow("chord just over diameter") << 1 << 10.0 << 0.0 << -10.0015 << 0.0 << 10.0
                                              << -0.0015 << 0.0 << 0.0 << 3.1415927 << 1e-5;
}

void tst_Projector::solveArc() {
    QFETCH(int, dir);
    QFETCH(double, x0);
    QFETCH(double, y0);
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, r);
    QFETCH(double, cx);
    QFETCH(double, cy);
    QFETCH(double, start);
    QFETCH(double, sweep);
    QFETCH(double, tolerance);
    ArcResult out;
    QCOMPARE(m_projector.SolveArc({dir, x0, y0, x1, y1, r}, out), 0);
    QVERIFY2(std::fabs(out.cx - cx) < tolerance, qPrintable(QString::number(out.cx)));
    QVERIFY2(std::fabs(out.cy - cy) < tolerance, qPrintable(QString::number(out.cy)));
    QVERIFY2(std::fabs(out.startAngle - start) < tolerance,
             qPrintable(QString::number(out.startAngle, 'g', 10)));
    QVERIFY2(std::fabs(out.sweepAngle - sweep) < tolerance,
             qPrintable(QString::number(out.sweepAngle, 'g', 10)));
}

void tst_Projector::solveArcFailures_data() {
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("r");
    QTest::newRow("start equals end") << 10.0 << 0.0 << 10.0;
    QTest::newRow("chord too long") << -10.003 << 0.0 << 10.0;
    QTest::newRow("radius too small for chord") << 0.0 << 30.0 << -10.0;
}

void tst_Projector::solveArcFailures() {
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, r);
    ArcResult out{1, 2, 3, 4};
    QCOMPARE(m_projector.SolveArc({1, 10.0, 0.0, x1, y1, r}, out), 1);
    QCOMPARE(out.cx, 1.0); // left unwritten
    QCOMPARE(out.sweepAngle, 4.0);
}

// A negative R is the longer arc: its drawing loop (points at centre +
// R(cos a, sin a) with the signed R, stepping by the reversed step) must run
// from one end of the arc to the other.
void tst_Projector::negativeRadiusTracesTheLongerArc_data() {
    QTest::addColumn<int>("dir");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    QTest::newRow("G2 R-10") << 0 << -10.0 << 0.0 << 0.0;
    QTest::newRow("G3 R-10") << 1 << -10.0 << 10.0 << 10.0;
}

void tst_Projector::negativeRadiusTracesTheLongerArc() {
    QFETCH(int, dir);
    QFETCH(double, r);
    QFETCH(double, cx);
    QFETCH(double, cy);
    ArcResult out;
    QCOMPARE(m_projector.SolveArc({dir, 10.0, 0.0, 0.0, 10.0, r}, out), 0);
    // The centre carries the error of the program's pi in its angles.
    QVERIFY(std::fabs(out.cx - cx) < 1e-4);
    QVERIFY(std::fabs(out.cy - cy) < 1e-4);
    QVERIFY(std::fabs(out.sweepAngle - (360 * DEGREE - 1.5707963)) < 1e-6);
    const double step = dir == 0 ? DEGREE : -DEGREE; // reversed for a negative R
    auto pointAt = [&](double a) {
        return std::pair{out.cx + r * std::cos(a), out.cy + r * std::sin(a)};
    };
    // The loop starts on the end point (0, 10) ...
    const auto [sx, sy] = pointAt(out.startAngle);
    QVERIFY(std::fabs(sx - 0.0) < 1e-4 && std::fabs(sy - 10.0) < 1e-4);
    // ... and after the sweep arrives at the start point (10, 0).
    const auto [ex, ey] = pointAt(out.startAngle + step * (out.sweepAngle / DEGREE));
    QVERIFY2(std::fabs(ex - 10.0) < 1e-4 && std::fabs(ey - 0.0) < 1e-4,
             qPrintable(QString("%1 %2").arg(ex).arg(ey)));
    // Half way it passes the far side of the circle, away from the short arc.
    const auto [mx, my] = pointAt(out.startAngle + step * (out.sweepAngle / DEGREE / 2));
    QVERIFY(std::hypot(mx - 5.0, my - 5.0) > 10.0);
}

QTEST_APPLESS_MAIN(tst_Projector)
#include "tst_Projector.moc"
