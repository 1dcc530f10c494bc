// A line the standard reader cannot run leaves nothing of itself behind: no
// mode, unit, offset, feed, tool change or dwell of it stays in force.
#include "PathTesting.h"

#include "program/DiagnosticTexts.h"

#include <QTest>

class tst_BlockChecks : public QObject {
    Q_OBJECT
private slots:
    void failedLineKeepsWhatWasInForce_data();
    void failedLineKeepsWhatWasInForce();
    void eachErrorLeavesNothing_data();
    void eachErrorLeavesNothing();
};

namespace {

// The moves, then the feed and its mode of the last move.
QString describeWithFeed(const ToolPath& path) {
    static const char* const kModes[] = {"/min", "/inverse", "/rev"};
    if (path.moves.empty())
        return describe(path);
    const PathMove& last = path.moves.back();
    return describe(path) + " f" + number(last.feed) + kModes[int(last.feedMode)];
}

QStringList errors(const ToolPath& path) {
    QStringList found;
    for (const Diagnostic& d : path.diagnostics) {
        if (d.kind == Diagnostic::Kind::Error)
            found << QString("%1: %2")
                         .arg(d.line + 1)
                         .arg(QString::fromStdString(
                             diagnosticText(d.message, TextLanguage::English)));
    }
    return found;
}

} // namespace

void tst_BlockChecks::failedLineKeepsWhatWasInForce_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");

    QTest::newRow("G91 of an arc without R or centre")
        << QByteArray("G0 X5\nG91 G2 X1 Y1\nG0 X1\n") << "R(5,0,0):1 R(1,0,0):3 f0/min";
    QTest::newRow("G20 of a G10 without a supported L")
        << QByteArray("G20 G10 L5 P1\nG0 X1\n") << "R(1,0,0):2 f0/min";
    QTest::newRow("G93 of a feed below 0: the next feed move keeps its feed")
        << QByteArray("G1 X1 F100\nG93 F-1 X2\nG1 X3\n") << "F(1,0,0):1 F(3,0,0):3 f100/min";
    QTest::newRow("work system of a failed arc")
        << QByteArray("G10 L2 P2 X10\nG55 G2 X1 Y1\nG0 X1\n") << "R(1,0,0):3 f0/min";
    QTest::newRow("G92.1 of a failed arc: the G92 offset stays")
        << QByteArray("G0 X5\nG92 X0\nG92.1 G2 X1 Y1\nG0 X1\n") << "R(5,0,0):1 R(6,0,0):4 f0/min";
    QTest::newRow("motion of a failed arc: the G0 before stays")
        << QByteArray("G0 X5\nG2 X1 Y1\nX2\n") << "R(5,0,0):1 R(2,0,0):3 f0/min";
    QTest::newRow("canned-cycle words of a failed cycle")
        << QByteArray("G0 Z5 F50\nG81 X1 R1 Z-1 L0\nG81 X2 Z-2\nG81 X3 R2 Z-2\n")
        << "R(0,0,5):1 R(3,0,5):4 R(3,0,2):4 F(3,0,-2):4 R(3,0,5):4 f50/min";
}

void tst_BlockChecks::failedLineKeepsWhatWasInForce() {
    QFETCH(QByteArray, program);
    QFETCH(QString, moves);
    QCOMPARE(describeWithFeed(readProgram(program)), moves);
}

void tst_BlockChecks::eachErrorLeavesNothing_data() {
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("message");

    QTest::newRow("lexer") << QByteArray("X") << "the X word has no number";
    QTest::newRow("parameter") << QByteArray("X#<nope>") << "is not set";
    QTest::newRow("unknown code") << QByteArray("G1.7 X1") << "unknown code G1.7";
    QTest::newRow("group twice") << QByteArray("G0 G1 X1") << "cannot stand in one line";
    QTest::newRow("subprogram code twice") << QByteArray("M98 M98") << "M98 twice";
    QTest::newRow("call without P") << QByteArray("M98") << "M98 needs a P word";
    QTest::newRow("unknown word") << QByteArray("E1") << "unknown word E";
    QTest::newRow("axis words twice") << QByteArray("G28 G1 X1") << "both use the axis words";
    QTest::newRow("axes under G80") << QByteArray("G80 X1") << "G80 is in force";
    QTest::newRow("feed") << QByteArray("F-1 G1 X1") << "a feed rate below 0";
    QTest::newRow("spindle") << QByteArray("S-1") << "a spindle speed below 0";
    QTest::newRow("tool") << QByteArray("T1.5") << "a tool number must be";
    QTest::newRow("dwell") << QByteArray("G4") << "G4 needs a P word";
    QTest::newRow("G10 L") << QByteArray("G10 L5 P1") << "only G10 L1, L2, L10, L11 and L20";
    QTest::newRow("G10 P") << QByteArray("G10 L2 P10 X1") << "G10 needs a P word";
    QTest::newRow("G10 R") << QByteArray("G10 L2 P1 R5") << "rotated coordinate systems";
    QTest::newRow("G92") << QByteArray("G92") << "G92 needs an axis word";
    QTest::newRow("G53") << QByteArray("G53 G0 X1") << "G53 works with G0 or G1";
    QTest::newRow("arc axes") << QByteArray("G2") << "G2 needs an axis word";
    QTest::newRow("arc plane") << QByteArray("G2 X1 I1 K1") << "takes no K word";
    QTest::newRow("arc R or centre") << QByteArray("G2 X1 Y1") << "either an R word";
    QTest::newRow("arc turns") << QByteArray("G2 X1 I1 P0") << "whole number of turns";
    QTest::newRow("arc radius") << QByteArray("G2 X10 R1") << "no arc of this radius";
    QTest::newRow("arc radius 0") << QByteArray("G2 X1 I0 J0") << "an arc of radius 0";
    QTest::newRow("cycle plane") << QByteArray("G18 G81 X1 R1 Z-1") << "XY plane (G17) only";
    QTest::newRow("cycle R and Z") << QByteArray("G81 X1") << "needs R and Z words";
    QTest::newRow("cycle L") << QByteArray("G81 X1 R1 Z-1 L0") << "L must be a whole number";
    QTest::newRow("cycle P") << QByteArray("G82 X1 R1 Z-1 P-1") << "P must be 0 seconds";
    QTest::newRow("cycle Q") << QByteArray("G83 X1 R1 Z-1") << "G83 needs a Q word";
    QTest::newRow("cycle bottom") << QByteArray("G81 X1 R1 Z1") << "lies above its R plane";
    QTest::newRow("cycle pecks") << QByteArray("G83 X1 R0 Z-100 Q0.001") << "10000 pecks";
}

// Each fault after modes, units, a feed mode and a tool change of its own:
// the line after it runs as if the faulty line had not been there.
void tst_BlockChecks::eachErrorLeavesNothing() {
    QFETCH(QByteArray, fault);
    QFETCH(QString, message);
    const ToolPath path = readProgram("G0 X5 F100\nG93 G91 G20 M6 " + fault + "\nG1 X1\n");
    QCOMPARE(describeWithFeed(path), "R(5,0,0):1 F(1,0,0):3 f100/min");
    QVERIFY(path.events.empty());
    const QStringList found = errors(path);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found[0].startsWith("2: ") && found[0].contains(message), qPrintable(found[0]));
    QCOMPARE(path.blocks, 2);
}

QTEST_APPLESS_MAIN(tst_BlockChecks)
#include "tst_BlockChecks.moc"
