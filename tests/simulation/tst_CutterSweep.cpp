#include "simulation/CutterSweep.h"

#include "program/ArcGeometry.h"
#include "support/HandMadePath.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

Q_DECLARE_METATYPE(Cutter)
Q_DECLARE_METATYPE(PathMove)

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Cutter cutter(Cutter::Shape shape, double diameter, double corner = 0, double angle = 118) {
    return {shape, diameter, corner, angle};
}

PathMove lineFrom(Point3 start, Point3 end) {
    return HandMadePath().rapid(start).line(end).path().moves.back();
}

PathMove arcFrom(Point3 start, Point3 end, Point3 centre, int rotation) {
    return HandMadePath().rapid(start).arc(Plane::XY, end, centre, rotation).path().moves.back();
}

// The tool's surface at a distance from its axis, written out for each shape.
double surfaceAt(const Cutter& c, double r) {
    const double R = c.diameter / 2;
    if (r > R)
        return kInf;
    switch (c.shape) {
    case Cutter::Shape::FlatEnd:
        return 0;
    case Cutter::Shape::BallEnd:
        return R - std::sqrt(R * R - r * r);
    case Cutter::Shape::BullNose: {
        const double out = std::max(0.0, r - (R - c.cornerRadius));
        return c.cornerRadius - std::sqrt(c.cornerRadius * c.cornerRadius - out * out);
    }
    case Cutter::Shape::Drill:
        return r / std::tan(c.pointAngle / 2 * std::numbers::pi / 180);
    }
    return kInf;
}

// The tool's tip at many positions along the move, the lowest it reaches over
// (x, y): never below the exact answer, and close above it.
double sampledLowest(const PathMove& move, const Cutter& c, double x, double y) {
    constexpr int kSamples = 20000;
    double lowest = kInf;
    for (int i = 0; i <= kSamples; ++i) {
        const double f = double(i) / kSamples;
        Point3 p;
        if (move.kind == MoveKind::Arc) {
            const ArcSweep sweep = sweepOf(move);
            const double r = std::hypot(move.start.x - move.centre.x, move.start.y - move.centre.y);
            const double a = sweep.startAngle + sweep.sweep * f;
            p = {move.centre.x + r * std::cos(a), move.centre.y + r * std::sin(a),
                 move.start.z + (move.end.z - move.start.z) * f};
        } else {
            p = {move.start.x + (move.end.x - move.start.x) * f,
                 move.start.y + (move.end.y - move.start.y) * f,
                 move.start.z + (move.end.z - move.start.z) * f};
        }
        lowest = std::min(lowest, p.z + surfaceAt(c, std::hypot(x - p.x, y - p.y)));
    }
    return lowest;
}

} // namespace

class tst_CutterSweep : public QObject {
    Q_OBJECT
private slots:
    // Across a straight cut, each point lies as deep as the profile at its
    // distance from the path.
    void profileAcrossTheCut_data() {
        QTest::addColumn<Cutter>("tool");
        QTest::addColumn<PathMove>("move");
        const PathMove groove = lineFrom({0, 0, -3}, {20, 0, -3});
        const PathMove plunge = lineFrom({10, 0, 5}, {10, 0, -3});
        QTest::newRow("flat end slot") << cutter(Cutter::Shape::FlatEnd, 6) << groove;
        QTest::newRow("ball end groove") << cutter(Cutter::Shape::BallEnd, 10) << groove;
        QTest::newRow("bull nose corner") << cutter(Cutter::Shape::BullNose, 10, 2) << groove;
        QTest::newRow("drill point") << cutter(Cutter::Shape::Drill, 8, 0, 118) << plunge;
        QTest::newRow("drill of 90 degrees") << cutter(Cutter::Shape::Drill, 8, 0, 90) << plunge;
    }
    void profileAcrossTheCut() {
        QFETCH(Cutter, tool);
        QFETCH(PathMove, move);
        const CutterSweep sweep(move, tool);
        for (double across = 0; across <= tool.diameter / 2 + 0.5; across += 0.125) {
            const double expected =
                across > tool.diameter / 2 ? kInf : -3 + surfaceAt(tool, across);
            const double lowest = sweep.lowestAt(10, across);
            QVERIFY2(std::abs(lowest - expected) < 1e-9 || lowest == expected,
                     qPrintable(
                         QString("at %1: %2, expected %3").arg(across).arg(lowest).arg(expected)));
        }
        QCOMPARE(sweep.lowestAt(10, -(tool.diameter / 2 + 0.01)), kInf);
    }

    // Ramps, helices and arcs: the exact lowest point against the tool put
    // down at many positions along the move.
    void lowestAgainstTheToolAlongTheMove_data() {
        QTest::addColumn<Cutter>("tool");
        QTest::addColumn<PathMove>("move");
        const Cutter flat = cutter(Cutter::Shape::FlatEnd, 6);
        const Cutter ball = cutter(Cutter::Shape::BallEnd, 6);
        const Cutter bull = cutter(Cutter::Shape::BullNose, 6, 1.5);
        const Cutter drill = cutter(Cutter::Shape::Drill, 6, 0, 118);
        const PathMove ramp = lineFrom({0, 0, 0}, {10, 4, -2});
        const PathMove steep = lineFrom({0, 0, 0}, {1, 0.5, -6});
        const PathMove helix = arcFrom({4, 0, 0}, {4, 0, -3}, {0, 0, 0}, 3);
        const PathMove clockwiseHelix = arcFrom({0, 4, 0}, {-4, 0, -1}, {0, 0, 0}, -1);
        const PathMove flatArc = arcFrom({4, 0, -1}, {0, 4, -1}, {0, 0, 0}, 1);
        for (const auto& [name, tool] : {std::pair{"flat", flat}, std::pair{"ball", ball},
                                         std::pair{"bull nose", bull}, std::pair{"drill", drill}}) {
            QTest::addRow("%s ramp", name) << tool << ramp;
            QTest::addRow("%s steep ramp", name) << tool << steep;
            QTest::addRow("%s helix", name) << tool << helix;
            QTest::addRow("%s clockwise helix", name) << tool << clockwiseHelix;
            QTest::addRow("%s arc", name) << tool << flatArc;
        }
    }
    void lowestAgainstTheToolAlongTheMove() {
        QFETCH(Cutter, tool);
        QFETCH(PathMove, move);
        const CutterSweep sweep(move, tool);
        for (double x = -8; x <= 12; x += 1.3) {
            for (double y = -8; y <= 8; y += 1.3) {
                const double exact = sweep.lowestAt(x, y);
                const double sampled = sampledLowest(move, tool, x, y);
                // The samples may all miss a point at the edge of the tool's reach.
                if (std::isinf(sampled))
                    continue;
                QVERIFY2(
                    exact <= sampled + 1e-9 && sampled - exact < 2e-3,
                    qPrintable(
                        QString("(%1, %2): %3, sampled %4").arg(x).arg(y).arg(exact).arg(sampled)));
            }
        }
    }
};

QTEST_APPLESS_MAIN(tst_CutterSweep)
#include "tst_CutterSweep.moc"
