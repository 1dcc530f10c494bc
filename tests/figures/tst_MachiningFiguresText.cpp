#include "figures/MachiningFiguresText.h"
#include "support/HandMadePath.h"

#include <QTest>

#include <limits>

namespace {

const MachiningOptions kDefaults;

// Two tools: a 10 mm square at F 100 with tool 1; with tool 2 at S 9000 a
// plunge without F and a clockwise half circle over +Y.
ToolPath twoToolProgram() {
    return HandMadePath()
        .onLine(1)
        .toolChange(1)
        .onLine(2)
        .rapid({0, 0, 5})
        .feed(100)
        .line({0, 0, -1})
        .line({10, 0, -1})
        .line({10, 10, -1})
        .line({0, 10, -1})
        .line({0, 0, -1})
        .onLine(7)
        .toolChange(2)
        .feed(0)
        .spindle(9000)
        .line({0, 0, -2})
        .feed(300)
        .arc(Plane::XY, {20, 0, -2}, {10, 0, -2}, -1)
        .rapid({20, 0, 5})
        .diagnostic(8, Diagnostic::Kind::Note)
        .path();
}

} // namespace

class tst_MachiningFiguresText : public QObject {
    Q_OBJECT
private slots:
    void durations_data();
    void durations();
    void tableOfPartlyTimedProgram();
    void clipboardTextOfTimedProgram();
    void ncDataTimeIsUnknown();
    void turningExtentsGiveXAsADiameter();
};

void tst_MachiningFiguresText::durations_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0:00:00";
    QTest::newRow("rounds down") << 754.49 << "0:12:34";
    QTest::newRow("rounds up into the next minute") << 59.5 << "0:01:00";
    QTest::newRow("hours") << 3723.0 << "1:02:03";
    QTest::newRow("over a hundred hours") << 360000.0 << "100:00:00";
    QTest::newRow("negative") << -61.0 << "-0:01:01";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "-";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "-";
}

void tst_MachiningFiguresText::durations() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(formatDuration(seconds)), text);
}

void tst_MachiningFiguresText::tableOfPartlyTimedProgram() {
    const MachiningFigures f = MachiningFigures::compute(twoToolProgram(), 11, kDefaults);
    // Rapids 5 + 7 mm; feed 6 + 40 + 1 + 10 pi mm, of which the 1 mm plunge has no F:
    // 46 mm at 100 and 10 pi at 300 mm/min = 27.6 + 6.28 s, two tool changes 20 s.
    const char* expected = "Lines                          11\n"
                           "Rapid moves                    2\n"
                           "Feed moves                     6\n"
                           "Arc moves                      1\n"
                           "Lines with errors              0\n"
                           "Lines with notes               1\n"
                           "X min (mm)                     0\n"
                           "X max (mm)                     20\n"
                           "X size (mm)                    20\n"
                           "Y min (mm)                     0\n"
                           "Y max (mm)                     10\n"
                           "Y size (mm)                    10\n"
                           "Z min (mm)                     -2\n"
                           "Z max (mm)                     5\n"
                           "Z size (mm)                    7\n"
                           "Cutting X min (mm)             0\n"
                           "Cutting X max (mm)             20\n"
                           "Cutting X size (mm)            20\n"
                           "Cutting Y min (mm)             0\n"
                           "Cutting Y max (mm)             10\n"
                           "Cutting Y size (mm)            10\n"
                           "Cutting Z min (mm)             -2\n"
                           "Cutting Z max (mm)             5\n"
                           "Cutting Z size (mm)            7\n"
                           "Rapid length (mm)              12\n"
                           "Feed length (mm)               78.416\n"
                           "Feed length without feed (mm)  1\n"
                           "Machining time                 at least 0:00:54 (no feed over 1 mm)\n"
                           "Rapid time                     0:00:00\n"
                           "Feed time                      at least 0:00:34 (no feed over 1 mm)\n"
                           "Dwell time                     0:00:00\n"
                           "Tool change time               0:00:20\n"
                           "Tools                          T1 (line 2), T2 (line 8)\n"
                           "Feed range (mm/min)            100 to 300\n"
                           "Spindle range (rpm)            9000 to 9000\n";
    QCOMPARE(QString::fromStdString(alignedTable(figureRows(f))), QString(expected));
}

void tst_MachiningFiguresText::clipboardTextOfTimedProgram() {
    const ToolPath path = HandMadePath().feed(150).rapid({0, 0, 3}).line({-7.5, 0, 3}).path();
    const std::string text =
        tabSeparated(figureRows(MachiningFigures::compute(path, 2, kDefaults)));
    QVERIFY(text.find("X min (mm)\t-7.5\n") != std::string::npos);
    QVERIFY(text.find("Machining time\t0:00:03\n") != std::string::npos);
    QVERIFY(text.find("Tools\tnone\n") != std::string::npos);
    QVERIFY(text.find("Spindle range (rpm)\tnone\n") != std::string::npos);
    // One figure a line: every line is one label and one value.
    for (const QString& line : QString::fromStdString(text).split('\n', Qt::SkipEmptyParts))
        QCOMPARE(line.count('\t'), 1);
}

void tst_MachiningFiguresText::ncDataTimeIsUnknown() {
    const ToolPath path = HandMadePath().withoutFeeds().line({10, 0, 0}).path();
    const std::string text =
        tabSeparated(figureRows(MachiningFigures::compute(path, 1, kDefaults)));
    QVERIFY(text.find("Machining time\tunknown (NC data has no feeds)\n") != std::string::npos);
    QVERIFY(text.find("Feed time\tunknown (NC data has no feeds)\n") != std::string::npos);

    const std::string empty = tabSeparated(figureRows(MachiningFigures::compute({}, 0, kDefaults)));
    QVERIFY(empty.find("Extents\tnone\n") != std::string::npos);
}

void tst_MachiningFiguresText::turningExtentsGiveXAsADiameter() {
    // X is the radius on a lathe: rapid in to r 12, turn to r 10 and face out to r 15.
    const ToolPath path = HandMadePath()
                              .rapid({12, 0, 2})
                              .feed(100)
                              .line({10, 0, 0})
                              .line({10, 0, -20})
                              .line({15, 0, -20})
                              .path();
    MachiningFigures f = MachiningFigures::compute(path, 4, kDefaults);
    f.turning = true;
    const std::string text = tabSeparated(figureRows(f));
    for (const char* row :
         {"X min (diameter)\t0\n", "X max (diameter)\t30\n", "X size (diameter)\t30\n",
          "Cutting X min (diameter)\t20\n", "Cutting X max (diameter)\t30\n",
          "Cutting X size (diameter)\t10\n", "Z min (mm)\t-20\n", "Cutting Z max (mm)\t2\n"})
        QVERIFY2(text.find(row) != std::string::npos, row);
    QVERIFY(text.find("X min (mm)") == std::string::npos);
    // The rows keep their order: X, then Y, then Z of each box.
    QVERIFY(text.find("X size (diameter)") < text.find("Y min (mm)"));
    QVERIFY(text.find("Cutting X size (diameter)") < text.find("Cutting Y min (mm)"));
}

QTEST_APPLESS_MAIN(tst_MachiningFiguresText)
#include "tst_MachiningFiguresText.moc"
