#include "document/CTarvikDoc.h"
#include "step/StepCore.h"

#include <QTest>

namespace {

// Records: 0 move, 1 none, 2 move, 3 move, 4 none (an end-of-program line).
const QByteArray kMixed = "N0001G0X5.Y5.\nN0002M03\nN0003G1X10.\nN0004G1Y10.\nN0005M30\n";
// Records: 0 none, 1 move, 2 move.
const QByteArray kLeadingNone = "N0001M03\nN0002G1X5.\nN0003G1Y5.\n";
const QByteArray kOneMove = "N0001G1X5.\n";

// Buttons in the order 1001, 1002, 1003, 1004, 1005, 1007, 1012:
// upper case enabled, lower case disabled.
QString buttonText(const StepButtons& b) {
    QString s;
    s += b.tempClear ? 'T' : 't';
    s += b.redrawAll ? 'A' : 'a';
    s += b.next ? 'N' : 'n';
    s += b.back ? 'B' : 'b';
    s += b.redrawCurrent ? 'R' : 'r';
    s += b.autoStepView ? 'V' : 'v';
    s += b.autoStepStop ? 'S' : 's';
    return s;
}

// "+k" drawn, "-k" erased, "+." / "-." a step that found nothing, "*" repaint.
QString effectText(const StepEffect& e, bool stepped) {
    QString s;
    if (e.repaint)
        s = "*";
    else if (stepped)
        s = (e.erase ? "-" : "+") + (e.move >= 0 ? QString::number(e.move) : ".");
    else
        s = "~";
    s += e.selectLine ? " s" + QString::number(*e.selectLine) : " s=";
    if (e.runEnded)
        s += " end";
    return s;
}

} // namespace

class tst_StepCore : public QObject {
    Q_OBJECT
private slots:
    void presses_data();
    void presses();
};

// Each press: N next, B back, T temporary clear, A redraw all, R redraw up to
// the current position, F / K start an automatic run forward / backward,
// t one timer tick, S stop the run. Each trace entry is
// "<position> <drawing> <list selection> <buttons>"; "!" is a refused start,
// "~" a press that draws nothing, "s=" leaves the list selection alone.
void tst_StepCore::presses_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QStringList>("trace");

    // Opening: the buttons follow the position.
    QTest::newRow("open at the end") << kMixed << 4 << "" << QStringList{"4 TAnBRVs"};
    QTest::newRow("open in the middle") << kMixed << 2 << "" << QStringList{"2 TANBRVs"};
    QTest::newRow("open at record 0") << kMixed << 0 << "" << QStringList{"0 TANbRVs"};
    QTest::newRow("open at -1") << kMixed << -1 << "" << QStringList{"-1 TANbRVs"};
    QTest::newRow("open past the end") << kMixed << 5 << "" << QStringList{"5 TAnBRVs"};
    QTest::newRow("open one record") << kOneMove << 0 << "" << QStringList{"0 TANbRVs"};

    QTest::newRow("forward over lines without moves, then the empty press")
        << kMixed << -1 << "NNNN"
        << QStringList{"-1 TANbRVs", "0 +0 s0 TANBRVs", "2 +2 s2 TANBRVs", "3 +3 s3 TANBRVs",
                       "4 +. s5 TAnBRVs"};
    QTest::newRow("last record a move: the press after it is empty")
        << kOneMove << -1 << "NN"
        << QStringList{"-1 TANbRVs", "0 +0 s0 TANBRVs", "0 +. s1 TAnBRVs"};
    QTest::newRow("back to record 0 leaves it on screen")
        << kMixed << 3 << "BB" << QStringList{"3 TANBRVs", "2 -3 s2 TANBRVs", "-1 -2 s0 TANbRVs"};
    QTest::newRow("back from a leading line without a move")
        << kLeadingNone << 1 << "B" << QStringList{"1 TANBRVs", "-1 -1 s-1 TANbRVs"};
    QTest::newRow("forward from a leading line without a move")
        << kLeadingNone << -1 << "N" << QStringList{"-1 TANbRVs", "1 +1 s1 TANBRVs"};
    QTest::newRow("redraw all ending on a line without a move")
        << kMixed << 2 << "ABB"
        << QStringList{"2 TANBRVs", "4 * s-1 TAnBRVs", "3 -. s3 TANBRVs", "2 -3 s2 TANBRVs"};
    QTest::newRow("back from past the end erases nothing")
        << kMixed << 5 << "B" << QStringList{"5 TAnBRVs", "3 -. s3 TANBRVs"};
    QTest::newRow("back from far past the end reads no record beyond it")
        << kMixed << 9 << "B" << QStringList{"9 TAnBRVs", "3 -. s3 TANBRVs"};
    QTest::newRow("forward from below -1 reads no record before 0")
        << kLeadingNone << -5 << "N" << QStringList{"-5 TANbRVs", "1 +1 s1 TANBRVs"};
    QTest::newRow("temporary clear, then next draws the first move again")
        << kMixed << 4 << "TN" << QStringList{"4 TAnBRVs", "-1 * s-1 TANbRVs", "0 +0 s0 TANBRVs"};
    QTest::newRow("redraw current leaves position, buttons and list")
        << kMixed << 2 << "R" << QStringList{"2 TANBRVs", "2 * s= TANBRVs"};
    QTest::newRow("empty program")
        << QByteArray() << -1 << "NAB"
        << QStringList{"-1 TANbRVs", "-1 +. s0 TAnBRVs", "-1 * s-1 TAnBRVs", "-1 -. s-2 TANbRVs"};

    // Automatic runs.
    QTest::newRow("auto forward at the end is refused")
        << kMixed << 4 << "F" << QStringList{"4 TAnBRVs", "4 ! TAnBRVs"};
    QTest::newRow("auto backward at the start is refused")
        << kMixed << 0 << "K" << QStringList{"0 TANbRVs", "0 ! TANbRVs"};
    QTest::newRow("auto forward passes the trailing line and clamps")
        << kMixed << -1 << "Fttt"
        << QStringList{"-1 TANbRVs", "0 +0 s0 tanbrvS", "2 +2 s2 tanbrvS", "3 +3 s3 tanbrvS",
                       "4 +. s-1 end TAnBRVs"};
    QTest::newRow("auto forward ends on the tick that draws the last move")
        << kLeadingNone << -1 << "Ft"
        << QStringList{"-1 TANbRVs", "1 +1 s1 tanbrvS", "2 +2 s-1 end TANBRVs"};
    QTest::newRow("auto forward whose first step reaches the end")
        << kOneMove << -1 << "Ft"
        << QStringList{"-1 TANbRVs", "0 +0 s0 tanbrvS", "0 +. s-1 end TAnBRVs"};
    QTest::newRow("auto backward to the start")
        << kMixed << 4 << "Ktt"
        << QStringList{"4 TAnBRVs", "3 -. s3 tanbrvS", "2 -3 s2 tanbrvS", "-1 -2 s-1 end TANbRVs"};
    QTest::newRow("auto backward whose first step ends on record 0 erases it on the tick")
        << kMixed << 2 << "Kt"
        << QStringList{"2 TANBRVs", "0 -2 s0 tanbrvS", "-1 -0 s-1 end TANbRVs"};
    QTest::newRow("stop in the middle keeps the position")
        << kMixed << -1 << "FtS"
        << QStringList{"-1 TANbRVs", "0 +0 s0 tanbrvS", "2 +2 s2 tanbrvS", "2 ~ s= TANBRVs"};
    QTest::newRow("stop on record 0 moves to the start")
        << kMixed << 2 << "KS" << QStringList{"2 TANBRVs", "0 -2 s0 tanbrvS", "-1 ~ s= TANbRVs"};
}

void tst_StepCore::presses() {
    QFETCH(QByteArray, program);
    QFETCH(int, start);
    QFETCH(QString, presses);
    QFETCH(QStringList, trace);

    const std::unique_ptr<CTarvikDoc> owned =
        CTarvikDoc::fromBytes(program.toStdString(), Projector::standard());
    CTarvikDoc& doc = *owned;
    doc.m_nCurrent = start;
    StepCore core(doc);

    QStringList actual{QString::number(doc.m_nCurrent) + ' ' + buttonText(core.buttons())};
    for (QChar press : presses) {
        StepEffect effect;
        bool stepped = true;
        bool refused = false;
        switch (press.toLatin1()) {
        case 'N':
            effect = core.next();
            break;
        case 'B':
            effect = core.back();
            break;
        case 'T':
            effect = core.tempClear();
            break;
        case 'A':
            effect = core.redrawAll();
            break;
        case 'R':
            effect = core.redrawCurrent();
            break;
        case 'F':
        case 'K': {
            const auto d = press == 'F' ? StepDirection::Forward : StepDirection::Backward;
            const auto started = core.startRun(d);
            refused = !started;
            effect = started.value_or(StepEffect{});
            break;
        }
        case 't':
            effect = core.tick();
            break;
        case 'S':
            core.endRun();
            stepped = false;
            break;
        default:
            QFAIL("unknown press");
        }
        const QString drawing = refused ? QString("!") : effectText(effect, stepped);
        actual << QString::number(doc.m_nCurrent) + ' ' + drawing + ' ' +
                      buttonText(core.buttons());
    }
    QCOMPARE(actual, trace);
}

QTEST_APPLESS_MAIN(tst_StepCore)
#include "tst_StepCore.moc"
