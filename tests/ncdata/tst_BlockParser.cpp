#include "ncdata/BlockParser.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

class tst_BlockParser : public QObject {
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void words_data();
    void words();
    void numbers_data();
    void numbers();
};

void tst_BlockParser::classify_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("type");
    QTest::newRow("G0") << QByteArray("N0001G0X1.") << int(MOVE_RAPID);
    QTest::newRow("G1") << QByteArray("N0001G1X10.Y-5.") << int(MOVE_LINEAR);
    QTest::newRow("G2") << QByteArray("N0001G2X1.R1.") << int(MOVE_ARC_CW);
    QTest::newRow("G3") << QByteArray("N0001G3X1.R1.") << int(MOVE_ARC_CCW);
    QTest::newRow("lower case g") << QByteArray("n0001g1x10.") << int(MOVE_LINEAR);
    QTest::newRow("G01 matches G0") << QByteArray("N0001G01X10.") << int(MOVE_RAPID);
    QTest::newRow("G02 matches G0") << QByteArray("N0001G02X10.Y0R5.") << int(MOVE_RAPID);
    QTest::newRow("G17 matches G1") << QByteArray("N0001G17") << int(MOVE_LINEAR);
    QTest::newRow("G10 matches G1") << QByteArray("N0001G10X5.") << int(MOVE_LINEAR);
    QTest::newRow("no block number") << QByteArray("G1X10.000") << int(MOVE_NONE);
    QTest::newRow("7 bytes") << QByteArray("N0001G1") << int(MOVE_LINEAR);
    QTest::newRow("6 bytes") << QByteArray("N0001G") << int(MOVE_NONE);
    QTest::newRow("short block number") << QByteArray("N001G1X5.") << int(MOVE_NONE);
    QTest::newRow("not a motion word") << QByteArray("N0002X20.") << int(MOVE_NONE);
    QTest::newRow("G4") << QByteArray("N0001G4X1.") << int(MOVE_NONE);
    QTest::newRow("NUL before motion word") << QByteArray("N00\0001G1X1.", 10) << int(MOVE_NONE);
    QTest::newRow("empty") << QByteArray() << int(MOVE_NONE);
}

void tst_BlockParser::classify() {
    QFETCH(QByteArray, line);
    QFETCH(int, type);
    // An exact-size copy: a read past the line's end shows under AddressSanitizer.
    std::unique_ptr<char[]> exact(new char[line.size()]);
    std::memcpy(exact.get(), line.constData(), line.size());
    QCOMPARE(int(classifyBlock(std::string_view(exact.get(), line.size()))), type);
}

void tst_BlockParser::words_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("r");
    QTest::newRow("x and y") << QByteArray("N0001G1X10.Y-5.") << unsigned(WORD_X | WORD_Y) << 10.0
                             << -5.0 << 0.0 << 0.0;
    QTest::newRow("all four") << QByteArray("N0001G2X10.Y10.Z-1.R10.")
                              << unsigned(WORD_X | WORD_Y | WORD_Z | WORD_R) << 10.0 << 10.0 << -1.0
                              << 10.0;
    QTest::newRow("lower-case letters ignored")
        << QByteArray("n0001g1x10.") << 0u << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("order matters")
        << QByteArray("N0001G1Y5.X3.") << unsigned(WORD_X) << 3.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("R before Y is passed")
        << QByteArray("N0001G2X5.R3.Y2.") << unsigned(WORD_X | WORD_Y) << 5.0 << 2.0 << 0.0 << 0.0;
    QTest::newRow("letter inside comment")
        << QByteArray("N0001G0(MAX)") << unsigned(WORD_X) << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("letter without number")
        << QByteArray("N0001G1X") << unsigned(WORD_X) << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("white space after letter")
        << QByteArray("N0001G1X 12.5") << unsigned(WORD_X) << 12.5 << 0.0 << 0.0 << 0.0;
    QTest::newRow("D exponent") << QByteArray("N0001G1X1.5D2") << unsigned(WORD_X) << 150.0 << 0.0
                                << 0.0 << 0.0;
    QTest::newRow("other words ignored") << QByteArray("N0001G1X1.F200S3000Y2.")
                                         << unsigned(WORD_X | WORD_Y) << 1.0 << 2.0 << 0.0 << 0.0;
    QTest::newRow("NUL ends the line")
        << QByteArray("N0001G1X1.\0Y2.", 14) << unsigned(WORD_X) << 1.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("letters from byte 5 only")
        << QByteArray("XYZRRG1") << 0u << 0.0 << 0.0 << 0.0 << 0.0;
}

void tst_BlockParser::words() {
    QFETCH(QByteArray, line);
    QFETCH(unsigned, flags);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, r);
    BlockWords w;
    QCOMPARE(parseWords(std::string_view(line.constData(), line.size()), w), flags);
    QCOMPARE(w.x, x);
    QCOMPARE(w.y, y);
    QCOMPARE(w.z, z);
    QCOMPARE(w.r, r);
}

void tst_BlockParser::numbers_data() {
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("taken");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << QByteArray("10") << 2 << 10.0;
    QTest::newRow("trailing point") << QByteArray("10.Y") << 3 << 10.0;
    QTest::newRow("leading point") << QByteArray(".5") << 2 << 0.5;
    QTest::newRow("negative") << QByteArray("-3.25") << 5 << -3.25;
    QTest::newRow("plus sign") << QByteArray("+7") << 2 << 7.0;
    QTest::newRow("spaces first") << QByteArray(" \t12.5") << 6 << 12.5;
    QTest::newRow("e exponent") << QByteArray("1e3") << 3 << 1000.0;
    QTest::newRow("D exponent with sign") << QByteArray("25D-1") << 5 << 2.5;
    QTest::newRow("plus sign and d exponent") << QByteArray("+2d+2") << 5 << 200.0;
    QTest::newRow("exponent letter without digits") << QByteArray("5E") << 1 << 5.0;
    QTest::newRow("exponent sign without digits") << QByteArray("5e-Y") << 1 << 5.0;
    QTest::newRow("lone point") << QByteArray(".") << 0 << 0.0;
    QTest::newRow("lone sign") << QByteArray("-") << 0 << 0.0;
    QTest::newRow("hexadecimal is 0") << QByteArray("0x1F") << 1 << 0.0;
    QTest::newRow("inf is no number") << QByteArray("inf") << 0 << 0.0;
    QTest::newRow("overflow") << QByteArray("1e400") << 5 << inf;
    QTest::newRow("negative overflow") << QByteArray("-1D400") << 6 << -inf;
    QTest::newRow("huge digits") << QByteArray(QByteArray(400, '9')) << 400 << inf;
    QTest::newRow("underflow") << QByteArray("1e-400") << 6 << 0.0;
    QTest::newRow("underflow with fraction") << QByteArray("0.00001e-330") << 12 << 0.0;
    QTest::newRow("huge exponent") << QByteArray("1e99999999999999999999") << 22 << inf;
    QTest::newRow("huge negative exponent") << QByteArray("7e-99999999999999999999") << 23 << 0.0;
}

void tst_BlockParser::numbers() {
    QFETCH(QByteArray, text);
    QFETCH(int, taken);
    QFETCH(double, value);
    double v = -1;
    const size_t n = scanNumber(std::string_view(text.constData(), text.size()), v);
    QCOMPARE(int(n), taken);
    if (taken)
        QCOMPARE(v, value);
}

QTEST_APPLESS_MAIN(tst_BlockParser)
#include "tst_BlockParser.moc"
