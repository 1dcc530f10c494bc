// The roughing cycles' passes worked out by hand: each depth, where each
// pass meets the profile moved by the allowances, the retract and the final
// cut along the moved profile.
#include "turning/StockRemoval.h"

#include "TurningMovesText.h"

#include <QTest>

namespace {

// A shoulder through an R5 fillet.
TurningProfile fillet() {
    return {{0, 10},
            true,
            {lineTo(-10, 10),
             {TurningMoveKind::CounterClockwiseArc, {-15, 15}, {-15, 10}},
             lineTo(-30, 15),
             lineTo(-30, 20)}};
}

// A pocket 8 deep between two diameters, reached by feed.
TurningProfile pocket() {
    return {{2, 18},
            false,
            {lineTo(-10, 18), lineTo(-14, 10), lineTo(-24, 10), lineTo(-28, 18), lineTo(-40, 18),
             lineTo(-40, 25)}};
}

// A face in two steps, for facing: the first block Z only.
TurningProfile steppedFace() {
    return {{-6, 40}, true, {lineTo(-6, 30), lineTo(-3, 30), lineTo(-3, 20), lineTo(0, 20)}};
}

TurningProfile profileNamed(const QString& name) {
    if (name == "fillet")
        return fillet();
    if (name == "pocket")
        return pocket();
    if (name == "steppedFace")
        return steppedFace();
    return shoulders();
}

} // namespace

class tst_StockRemoval : public QObject {
    Q_OBJECT
private slots:
    void passes_data();
    void passes();
    void refusedWordsMakeNoMoves_data();
    void refusedWordsMakeNoMoves();
};

void tst_StockRemoval::passes_data() {
    QTest::addColumn<bool>("facing");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<double>("startZ");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("retract");
    QTest::addColumn<double>("allowanceX");
    QTest::addColumn<double>("allowanceZ");
    QTest::addColumn<bool>("typeTwo");
    QTest::addColumn<QStringList>("moves");

    // Depths 21, 17, 13 from X25 (9 would pass the moved first point 10.5);
    // each ends on the profile moved by 0.5 in X and 0.1 in Z.
    QTest::newRow("type I with allowances")
        << false << "shoulders" << 2.0 << 25.0 << 4.0 << 1.0 << 0.5 << 0.1 << false
        << QStringList{"R 2 21",       "F -39.9 21",   "R -38.9 22", "R 2 22",       "R 2 17",
                       "F -19.9 17",   "R -18.9 18",   "R 2 18",     "R 2 13",       "F -19.9 13",
                       "R -18.9 14",   "R 2 14",       "R 2.1 10.5", "F -19.9 10.5", "F -19.9 20.5",
                       "F -39.9 20.5", "F -39.9 25.5", "R 2 25"};
    // The passes at 14 and 11 end on the fillet: Z -15 + sqrt(25 - 16) and
    // -15 + sqrt(25 - 1).
    QTest::newRow("type I ending on an arc")
        << false << "fillet" << 2.0 << 20.0 << 3.0 << 0.5 << 0.0 << 0.0 << false
        << QStringList{"R 2 17",   "F -30 17",     "R -29.5 17.5",        "R 2 17.5",
                       "R 2 14",   "F -12 14",     "R -11.5 14.5",        "R 2 14.5",
                       "R 2 11",   "F -10.101 11", "R -9.601 11.5",       "R 2 11.5",
                       "R 0 10",   "F -10 10",     "CCW -15 15 @ -15 10", "F -30 15",
                       "F -30 20", "R 2 20"};
    // Depths down to the pocket's floor at 10; in the pocket each pass enters
    // at its mouth below the last depth, climbs the far wall to that depth and
    // leaves at the start's X.
    QTest::newRow("type II into a pocket")
        << false << "pocket" << 2.0 << 25.0 << 4.0 << 1.0 << 0.0 << 0.0 << true
        << QStringList{"F 2 21",     "F -40 21",   "F -40 25",   "R -40 26",   "R 2 26",
                       "R -10.5 26", "R -10.5 21", "F -10.5 17", "F -27.5 17", "F -28 18",
                       "F -40 18",   "F -40 21",   "R -40 25",   "R 2 25",     "R -12.5 25",
                       "R -12.5 17", "F -12.5 13", "F -25.5 13", "F -27.5 17", "R -27.5 25",
                       "R 2 25",     "F 2 18",     "F -10 18",   "F -14 10",   "F -24 10",
                       "F -28 18",   "F -40 18",   "F -40 25",   "R 2 25"};
    // Type I stops at the first point: the pocket is left to the final cut.
    QTest::newRow("type I leaves a pocket")
        << false << "pocket" << 2.0 << 25.0 << 4.0 << 1.0 << 0.0 << 0.0 << false
        << QStringList{"F 2 21",   "F -40 21", "R -39 22", "R 2 22",   "F 2 18",   "F -10 18",
                       "F -14 10", "F -24 10", "F -28 18", "F -40 18", "F -40 25", "R 2 25"};
    // Passes along X at Z -0.5, -3 and -5.5, the profile moved by 0.2 in X
    // and 0.1 in Z; the retract goes up in Z and out in X.
    QTest::newRow("facing") << true << "steppedFace" << 2.0 << 40.0 << 2.5 << 0.5 << 0.2 << 0.1
                            << false << QStringList{"R -0.5 40",   "F -0.5 20.2", "R 0 20.7",
                                                    "R 0 40",      "R -3 40",     "F -3 30.2",
                                                    "R -2.5 30.7", "R -2.5 40",   "R -5.5 40",
                                                    "F -5.5 30.2", "R -5 30.7",   "R -5 40",
                                                    "R -5.9 40.2", "F -5.9 30.2", "F -2.9 30.2",
                                                    "F -2.9 20.2", "F 0.1 20.2",  "R 2 40"};
}

void tst_StockRemoval::passes() {
    QFETCH(bool, facing);
    QFETCH(QString, profile);
    QFETCH(double, startZ);
    QFETCH(double, startX);
    QFETCH(double, depth);
    QFETCH(double, retract);
    QFETCH(double, allowanceX);
    QFETCH(double, allowanceZ);
    QFETCH(bool, typeTwo);
    QFETCH(QStringList, moves);
    const StockRemovalCycle cycle{depth, retract, allowanceX, allowanceZ, typeTwo};
    const TurningPoint start{startZ, startX};
    const TurningMoves made = facing ? facingStockRemoval(start, profileNamed(profile), cycle)
                                     : turningStockRemoval(start, profileNamed(profile), cycle);
    QCOMPARE(turningMovesText(made), moves);
}

void tst_StockRemoval::refusedWordsMakeNoMoves_data() {
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("depth");
    QTest::newRow("no depth") << 25.0 << 0.0;
    QTest::newRow("negative depth") << 25.0 << -1.0;
    QTest::newRow("depth NaN") << 25.0 << std::nan("");
    // The fault: a millionth of a millimetre a pass over 15 mm filled the memory.
    QTest::newRow("fifteen million passes") << 25.0 << 1e-6;
    QTest::newRow("start NaN") << std::nan("") << 4.0;
    QTest::newRow("start infinite") << HUGE_VAL << 4.0;
}

void tst_StockRemoval::refusedWordsMakeNoMoves() {
    QFETCH(double, startX);
    QFETCH(double, depth);
    for (const bool typeTwo : {false, true}) {
        const StockRemovalCycle cycle{depth, 1, 0, 0, typeTwo};
        QVERIFY(turningStockRemoval({2, startX}, shoulders(), cycle).empty());
        // Facing steps along Z: the same words on the exchanged axes.
        QVERIFY(facingStockRemoval({startX - 23, 40}, steppedFace(), cycle).empty());
    }
}

QTEST_APPLESS_MAIN(tst_StockRemoval)
#include "tst_StockRemoval.moc"
