#include "LineTesting.h"
#include "gcode/ExpressionReader.h"

#include <QTest>

#include <cmath>

namespace {

// The parameters every case may read.
ParameterStore sampleStore() {
    ParameterStore store;
    const ParameterAssignment values[] = {
        {{1, {}}, 5}, {{2, {}}, 1}, {{3, {}}, 2}, {{0, "depth"}, -3}, {{0, "_global"}, 7},
    };
    store.apply(values);
    return store;
}

} // namespace

class tst_ExpressionReader : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void errors_data();
    void errors();
    void nestingWithinLimit();
    void assignmentsWaitForTheLine();
    void assignmentErrors_data();
    void assignmentErrors();
};

void tst_ExpressionReader::values_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("end"); // offset after the value; -1: the whole text

    QTest::newRow("number") << QByteArray("12.5") << 12.5 << -1;
    QTest::newRow("point first") << QByteArray(".5") << 0.5 << -1;
    QTest::newRow("point last") << QByteArray("3.") << 3.0 << -1;
    QTest::newRow("blanks inside a number") << QByteArray(" 1 2 .\t5") << 12.5 << -1;
    QTest::newRow("signed") << QByteArray("-2") << -2.0 << -1;
    QTest::newRow("plus") << QByteArray("+2") << 2.0 << -1;
    QTest::newRow("stops before a word") << QByteArray("2 Y3") << 2.0 << 1;
    QTest::newRow("no exponent") << QByteArray("2E3") << 2.0 << 1;

    // Precedence: ** over * / MOD over + - over comparisons over logic;
    // left to right within a group.
    QTest::newRow("documented example") << QByteArray("[2.0 / 3 * 1.5 - 5.5 / 11.0]") << 0.5 << -1;
    QTest::newRow("times before plus") << QByteArray("[1 + 2 * 3]") << 7.0 << -1;
    QTest::newRow("power before times") << QByteArray("[2 * 3 ** 2]") << 18.0 << -1;
    QTest::newRow("power left to right") << QByteArray("[2 ** 3 ** 2]") << 64.0 << -1;
    QTest::newRow("minus left to right") << QByteArray("[10 - 2 - 3]") << 5.0 << -1;
    QTest::newRow("divide left to right") << QByteArray("[12 / 2 / 3]") << 2.0 << -1;
    QTest::newRow("mod with times") << QByteArray("[7 MOD 3 * 2]") << 2.0 << -1;
    QTest::newRow("plus before comparison") << QByteArray("[1 + 2 EQ 3]") << 1.0 << -1;
    QTest::newRow("comparison before logic") << QByteArray("[1 EQ 1 AND 0]") << 0.0 << -1;
    QTest::newRow("logic left to right") << QByteArray("[1 OR 0 AND 0]") << 0.0 << -1;
    QTest::newRow("brackets") << QByteArray("[[1 + 2] * 3]") << 9.0 << -1;
    QTest::newRow("documented nesting")
        << QByteArray("[1 + acos[0] - [#3 ** [4.0/2]]]") << 87.0 << -1;

    QTest::newRow("unary minus of a power base") << QByteArray("[-2 ** 2]") << 4.0 << -1;
    QTest::newRow("unary minus of brackets") << QByteArray("-[1 + 2]") << -3.0 << -1;
    QTest::newRow("unary after operator") << QByteArray("[2 * -3]") << -6.0 << -1;
    QTest::newRow("minus minus") << QByteArray("[1 - -1]") << 2.0 << -1;
    QTest::newRow("unary minus of a parameter") << QByteArray("-#1") << -5.0 << -1;

    QTest::newRow("SIN") << QByteArray("SIN[30]") << 0.5 << -1;
    QTest::newRow("COS") << QByteArray("COS[60]") << 0.5 << -1;
    QTest::newRow("TAN") << QByteArray("TAN[45]") << 1.0 << -1;
    QTest::newRow("SIN of 180 uses the exact pi") << QByteArray("SIN[180]") << 0.0 << -1;
    QTest::newRow("ASIN") << QByteArray("ASIN[0.5]") << 30.0 << -1;
    QTest::newRow("ACOS") << QByteArray("ACOS[-1]") << 180.0 << -1;
    QTest::newRow("ATAN first quadrant") << QByteArray("ATAN[1]/[1]") << 45.0 << -1;
    QTest::newRow("ATAN second quadrant") << QByteArray("ATAN[1]/[-1]") << 135.0 << -1;
    QTest::newRow("ATAN straight down") << QByteArray("ATAN[-1]/[0]") << -90.0 << -1;
    QTest::newRow("ABS") << QByteArray("ABS[-3]") << 3.0 << -1;
    QTest::newRow("SQRT") << QByteArray("SQRT[16]") << 4.0 << -1;
    QTest::newRow("EXP LN") << QByteArray("EXP[LN[2]]") << 2.0 << -1;
    QTest::newRow("FIX") << QByteArray("FIX[2.8]") << 2.0 << -1;
    QTest::newRow("FIX negative") << QByteArray("FIX[-2.8]") << -3.0 << -1;
    QTest::newRow("FUP") << QByteArray("FUP[2.2]") << 3.0 << -1;
    QTest::newRow("FUP negative") << QByteArray("FUP[-2.8]") << -2.0 << -1;
    QTest::newRow("ROUND half") << QByteArray("ROUND[2.5]") << 3.0 << -1;
    QTest::newRow("ROUND negative half") << QByteArray("ROUND[-2.5]") << -3.0 << -1;
    QTest::newRow("ROUND negative") << QByteArray("ROUND[-2.4]") << -2.0 << -1;

    QTest::newRow("GT") << QByteArray("[3 GT 2]") << 1.0 << -1;
    QTest::newRow("GT equal") << QByteArray("[2 GT 2]") << 0.0 << -1;
    QTest::newRow("GT is strict") << QByteArray("[2.0000001 GT 2]") << 1.0 << -1;
    QTest::newRow("GE within tolerance") << QByteArray("[2 GE 2.0000001]") << 1.0 << -1;
    QTest::newRow("LT") << QByteArray("[1 LT 2]") << 1.0 << -1;
    QTest::newRow("LE") << QByteArray("[2 LE 1]") << 0.0 << -1;
    QTest::newRow("EQ within tolerance") << QByteArray("[1 EQ 1.0000001]") << 1.0 << -1;
    QTest::newRow("EQ beyond tolerance") << QByteArray("[1 EQ 1.00001]") << 0.0 << -1;
    QTest::newRow("NE") << QByteArray("[1 NE 2]") << 1.0 << -1;
    QTest::newRow("AND") << QByteArray("[0.5 AND -1]") << 1.0 << -1;
    QTest::newRow("OR") << QByteArray("[0 OR 0]") << 0.0 << -1;
    QTest::newRow("XOR both") << QByteArray("[1 XOR 2]") << 0.0 << -1;
    QTest::newRow("XOR one") << QByteArray("[1 XOR 0]") << 1.0 << -1;

    QTest::newRow("MOD") << QByteArray("[7 MOD 3]") << 1.0 << -1;
    QTest::newRow("MOD negative dividend") << QByteArray("[-7 MOD 3]") << 2.0 << -1;
    QTest::newRow("MOD negative divisor") << QByteArray("[7 MOD -3]") << 1.0 << -1;
    QTest::newRow("MOD both negative") << QByteArray("[-7 MOD -3]") << 2.0 << -1;
    QTest::newRow("MOD fraction") << QByteArray("[7.5 MOD 2]") << 1.5 << -1;

    QTest::newRow("lower case") << QByteArray("[1 mod 2 + sin[90]]") << 2.0 << -1;
    QTest::newRow("blanks in words") << QByteArray("[ 2 a n d 3 ] ") << 1.0 << 13;
    QTest::newRow("blanks in function") << QByteArray("s i n [ 9 0 ]") << 1.0 << -1;
    QTest::newRow("operator then function") << QByteArray("[1ANDSIN[90]]") << 1.0 << -1;

    QTest::newRow("numbered") << QByteArray("#1") << 5.0 << -1;
    QTest::newRow("unset numbered is zero") << QByteArray("#31") << 0.0 << -1;
    QTest::newRow("indirect") << QByteArray("##2") << 5.0 << -1;
    QTest::newRow("computed number") << QByteArray("#[1 + 1]") << 1.0 << -1;
    QTest::newRow("hash binds tighter than plus") << QByteArray("#1+2") << 5.0 << 2;
    QTest::newRow("in an expression") << QByteArray("[#1 + 2]") << 7.0 << -1;
    QTest::newRow("named") << QByteArray("#<depth>") << -3.0 << -1;
    QTest::newRow("named with case and blanks") << QByteArray("#< D e P th >") << -3.0 << -1;
    QTest::newRow("named global") << QByteArray("#<_global>") << 7.0 << -1;
    QTest::newRow("EXISTS set") << QByteArray("EXISTS[#<DEPTH>]") << 1.0 << -1;
    QTest::newRow("EXISTS unset") << QByteArray("[EXISTS [ # <nothing> ] + 1]") << 1.0 << -1;
    QTest::newRow("EXISTS predefined") << QByteArray("EXISTS[#<_value>]") << 1.0 << -1;
    QTest::newRow("EXISTS unsupported predefined") << QByteArray("EXISTS[#<_x>]") << 0.0 << -1;
    QTest::newRow("coordinate system") << QByteArray("#5220") << 1.0 << -1;
    QTest::newRow("coordinate system code") << QByteArray("#<_coord_system>") << 540.0 << -1;
    QTest::newRow("no value returned yet") << QByteArray("#<_value_returned>") << 0.0 << -1;
}

void tst_ExpressionReader::values() {
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    QFETCH(int, end);
    const ValueReading reading = readText(sampleStore(), text);
    QVERIFY2(reading.ok, englishText(reading.error).c_str());
    QVERIFY2(std::fabs(reading.value - value) < 1e-12,
             qPrintable(QString::number(reading.value, 'g', 17)));
    QCOMPARE(reading.end, end < 0 ? size_t(text.size()) : size_t(end));
}

void tst_ExpressionReader::errors_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    QTest::newRow("division by zero") << QByteArray("[1 / 0]") << 4 << "division by zero";
    QTest::newRow("MOD by zero") << QByteArray("[1 MOD 0]") << 4 << "division by zero";
    QTest::newRow("SQRT of a negative") << QByteArray("SQRT[-1]") << 1 << "SQRT of a negative";
    QTest::newRow("LN of zero") << QByteArray("[2 * LN[0]]") << 6 << "LN of zero";
    QTest::newRow("ACOS out of domain") << QByteArray("ACOS[2]") << 1 << "ACOS of a number";
    QTest::newRow("ASIN out of domain") << QByteArray("ASIN[-1.5]") << 1 << "ASIN of a number";
    QTest::newRow("negative to a fraction")
        << QByteArray("[-2 ** 0.5]") << 5 << "non-integer power";
    QTest::newRow("overflow") << QByteArray("[10 ** 400]") << 5 << "out of range";
    QTest::newRow("EXP overflow") << QByteArray("EXP[1000]") << 1 << "out of range";
    QTest::newRow("too many digits") << QByteArray(400, '9') << 1 << "number out of range";
    QTest::newRow("unknown function") << QByteArray("[1 + FOO[2]]") << 6 << "unknown function";
    QTest::newRow("unclosed bracket") << QByteArray("[1 + 2") << 1 << "unclosed bracket";
    QTest::newRow("unclosed outer bracket") << QByteArray("[1 + [2]") << 1 << "unclosed bracket";
    QTest::newRow("unclosed function") << QByteArray("[SIN[1") << 5 << "unclosed bracket";
    QTest::newRow("missing operand") << QByteArray("[1 + ]") << 6 << "expected a number";
    QTest::newRow("missing operator") << QByteArray("[1 X]") << 4 << "expected an operator or ']'";
    QTest::newRow("nothing") << QByteArray("  ") << 3 << "expected a value";
    QTest::newRow("a letter") << QByteArray("Y1") << 1 << "expected a value";
    QTest::newRow("ATAN without divisor") << QByteArray("ATAN[1]") << 8 << "expected '/'";
    QTest::newRow("EXISTS of a number") << QByteArray("EXISTS[#1]") << 9 << "EXISTS takes";
    QTest::newRow("unset name") << QByteArray("[1 + #<nothing>]") << 6 << "#<nothing> is not set";
    QTest::newRow("unclosed name") << QByteArray("#<depth") << 2 << "unclosed name";
    QTest::newRow("empty name") << QByteArray("#<>") << 2 << "empty name";
    QTest::newRow("number zero") << QByteArray("#0") << 1 << "out of range";
    QTest::newRow("number beyond the table") << QByteArray("#5603") << 1 << "out of range";
    QTest::newRow("fractional number") << QByteArray("#1.5") << 1 << "not a whole number";
    QTest::newRow("probe result") << QByteArray("#5070") << 1 << "#5070 is not supported";
    QTest::newRow("current position") << QByteArray("#5420") << 1 << "#5420 is not supported";
    QTest::newRow("named position") << QByteArray("#<_x>") << 1 << "#<_x> is not supported";
    QTest::newRow("configuration value")
        << QByteArray("#<_ini[setup]xpos>") << 1 << "is not supported";
    QTest::newRow("too deep") << QByteArray(300, '[') + "1" + QByteArray(300, ']') << 201
                              << "nested too deeply";
    QTest::newRow("too deep by signs") << QByteArray(300, '-') + "1" << 201 << "nested too deeply";
}

void tst_ExpressionReader::errors() {
    QFETCH(QByteArray, text);
    QFETCH(int, column);
    QFETCH(QString, message);
    const ValueReading reading = readText(sampleStore(), text);
    QVERIFY(!reading.ok);
    compareError(reading.error, column, message);
}

void tst_ExpressionReader::nestingWithinLimit() {
    // Generated programs nest deeply; only runaway nesting is refused.
    const ValueReading reading =
        readText(ParameterStore(), QByteArray(150, '[') + "1" + QByteArray(150, ']'));
    QVERIFY(reading.ok);
    QCOMPARE(reading.value, 1.0);
}

void tst_ExpressionReader::assignmentsWaitForTheLine() {
    ParameterStore store = sampleStore();
    const ExpressionReader reader(store);
    const ExactBytes line(QByteArray("#1=2 ##3=9 #2 = [#1 * 10] #<depth>=#1 #3=15 #3=6 G1 X#1"));
    const std::string_view text = line.view();
    std::vector<ParameterAssignment> assignments;
    LineError error;
    size_t pos = 0;
    for (int i = 0; i < 6; ++i)
        QVERIFY2(reader.readAssignment(text, pos, assignments, error), englishText(error).c_str());
    // The rest of the line still sees the values from before it.
    pos = text.find('X') + 1;
    double x = 0;
    QVERIFY(reader.readValue(text, pos, x, error));
    QCOMPARE(x, 5.0);

    store.apply(assignments);
    DiagnosticMessage message;
    const auto read = [&](const ParameterRef& ref) {
        double value = 0;
        return store.read(ref, value, message) ? value : -999.0;
    };
    QCOMPARE(read({1, {}}), 2.0);  // the new value only after the line
    QCOMPARE(read({2, {}}), 50.0); // #1 * 10 with the old #1, set after ##3 set it
    QCOMPARE(read({0, "depth"}), 5.0);
    QCOMPARE(read({3, {}}), 6.0);              // the last setting wins
    QCOMPARE(assignments[1].target.number, 2); // ##3 names #2 through the old #3
}

void tst_ExpressionReader::assignmentErrors_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only") << QByteArray("#<_value>=1") << 1 << "read-only";
    QTest::newRow("unsupported") << QByteArray(" #5061 = 1") << 2 << "not supported";
    QTest::newRow("no equals") << QByteArray("#1 X2") << 4 << "expected '='";
    QTest::newRow("no value") << QByteArray("#1=") << 4 << "expected a value";
    QTest::newRow("not a parameter") << QByteArray("G1") << 1 << "expected a parameter setting";
    QTest::newRow("value fails") << QByteArray("#1=[1/0]") << 6 << "division by zero";
}

void tst_ExpressionReader::assignmentErrors() {
    QFETCH(QByteArray, text);
    QFETCH(int, column);
    QFETCH(QString, message);
    const ParameterStore store;
    const ExpressionReader reader(store);
    std::vector<ParameterAssignment> assignments;
    LineError error;
    size_t pos = 0;
    QVERIFY(!reader.readAssignment(ExactBytes(text).view(), pos, assignments, error));
    QVERIFY(assignments.empty());
    compareError(error, column, message);
}

QTEST_APPLESS_MAIN(tst_ExpressionReader)
#include "tst_ExpressionReader.moc"
