#include "LineTesting.h"
#include "gcode/ExpressionReader.h"
#include "gcode/OWordLine.h"

#include <QTest>

Q_DECLARE_METATYPE(OWordKeyword)

namespace {

// The label as "100", "<name>" or the bracketed text; the arguments' texts joined by "|".
QByteArray labelText(const OWordLine& s, std::string_view line) {
    switch (s.labelKind) {
    case OWordLine::LabelKind::Number:
        return QByteArray::number(s.number);
    case OWordLine::LabelKind::Name:
        return "<" + QByteArray::fromStdString(s.name) + ">";
    case OWordLine::LabelKind::Expression:
        break;
    }
    return QByteArray(line.data() + s.labelExpression.offset, int(s.labelExpression.length));
}

QByteArray argumentTexts(const OWordLine& s, std::string_view line) {
    QByteArrayList texts;
    for (const ExpressionText& a : s.arguments)
        texts << QByteArray(line.data() + a.offset, int(a.length));
    return texts.join('|');
}

QByteArray thirtyOneArguments() {
    QByteArray line("o1 call");
    for (int i = 0; i < 31; ++i)
        line += " [" + QByteArray::number(i) + "]";
    return line;
}

} // namespace

class tst_OWordLine : public QObject {
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void errors_data();
    void errors();
    void argumentsReadInPlace();
};

void tst_OWordLine::forms_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<OWordKeyword>("keyword");
    QTest::addColumn<QByteArray>("arguments");
    using K = OWordKeyword;
    QTest::newRow("sub") << QByteArray("o100 sub") << QByteArray("100") << K::Sub << QByteArray();
    QTest::newRow("upper case, leading zeros")
        << QByteArray("O0100 SUB") << QByteArray("100") << K::Sub << QByteArray();
    QTest::newRow("endsub") << QByteArray("o100 endsub") << QByteArray("100") << K::EndSub
                            << QByteArray();
    QTest::newRow("endsub with value")
        << QByteArray("o<Corner> endsub [#1 * 2]") << QByteArray("<corner>") << K::EndSub
        << QByteArray("[#1 * 2]");
    QTest::newRow("call with arguments")
        << QByteArray("o<probe corner> call [1] [#2 + [1]] [#<_ini[setup]xpos>]")
        << QByteArray("<probecorner>") << K::Call
        << QByteArray("[1]|[#2 + [1]]|[#<_ini[setup]xpos>]");
    QTest::newRow("call without arguments")
        << QByteArray("o100 call") << QByteArray("100") << K::Call << QByteArray();
    QTest::newRow("computed label")
        << QByteArray("o[#101+2] call") << QByteArray("[#101+2]") << K::Call << QByteArray();
    QTest::newRow("if") << QByteArray("o101 if [#1 GT 2]") << QByteArray("101") << K::If
                        << QByteArray("[#1 GT 2]");
    QTest::newRow("elseif") << QByteArray("o101 elseif[#1 LT 0]") << QByteArray("101") << K::ElseIf
                            << QByteArray("[#1 LT 0]");
    QTest::newRow("else") << QByteArray("o101 else") << QByteArray("101") << K::Else
                          << QByteArray();
    QTest::newRow("endif") << QByteArray("o101 endif") << QByteArray("101") << K::EndIf
                           << QByteArray();
    QTest::newRow("while") << QByteArray("o102 while [#1 LT 10]") << QByteArray("102") << K::While
                           << QByteArray("[#1 LT 10]");
    QTest::newRow("endwhile") << QByteArray("o102 endwhile") << QByteArray("102") << K::EndWhile
                              << QByteArray();
    QTest::newRow("do") << QByteArray("o103 do") << QByteArray("103") << K::Do << QByteArray();
    QTest::newRow("repeat") << QByteArray("o104 repeat [5]") << QByteArray("104") << K::Repeat
                            << QByteArray("[5]");
    QTest::newRow("endrepeat") << QByteArray("o104 endrepeat") << QByteArray("104") << K::EndRepeat
                               << QByteArray();
    QTest::newRow("break") << QByteArray("o105 break") << QByteArray("105") << K::Break
                           << QByteArray();
    QTest::newRow("continue") << QByteArray("o105 continue") << QByteArray("105") << K::Continue
                              << QByteArray();
    QTest::newRow("return") << QByteArray("o100 return") << QByteArray("100") << K::Return
                            << QByteArray();
    QTest::newRow("return with value")
        << QByteArray("o100 return [3]") << QByteArray("100") << K::Return << QByteArray("[3]");
    QTest::newRow("blanks everywhere")
        << QByteArray("  o 1 0 0\te n d s u b  ") << QByteArray("100") << K::EndSub << QByteArray();
    QTest::newRow("comments after") << QByteArray("o100 sub (pocket) ; depth in #1")
                                    << QByteArray("100") << K::Sub << QByteArray();
    QTest::newRow("program number")
        << QByteArray("O1234") << QByteArray("1234") << K::None << QByteArray();
    QTest::newRow("program number and title")
        << QByteArray("O0001 (NAME)") << QByteArray("1") << K::None << QByteArray();
}

void tst_OWordLine::forms() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, label);
    QFETCH(OWordKeyword, keyword);
    QFETCH(QByteArray, arguments);
    const ExactBytes bytes(line);
    OWordLine statement;
    LineError error;
    QVERIFY2(readOWordLine(bytes.view(), 0, statement, error), englishText(error).c_str());
    QCOMPARE(labelText(statement, bytes.view()), label);
    QCOMPARE(statement.keyword, keyword);
    QCOMPARE(argumentTexts(statement, bytes.view()), arguments);
}

void tst_OWordLine::errors_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("if without condition") << QByteArray("o100 if") << 8 << "expected an expression";
    QTest::newRow("unclosed condition")
        << QByteArray("o100 if [1 GT [2]") << 9 << "unclosed bracket";
    QTest::newRow("unknown keyword") << QByteArray("o100 loop") << 6 << "unknown o-word keyword";
    QTest::newRow("keyword run on") << QByteArray("o100 subroutine") << 9 << "unexpected text";
    QTest::newRow("name without keyword")
        << QByteArray("o<a> ") << 6 << "expected an o-word keyword";
    QTest::newRow("else with condition") << QByteArray("o100 else [1]") << 11 << "no expression";
    QTest::newRow("two conditions") << QByteArray("o100 while [1] [2]") << 16 << "too many";
    QTest::newRow("31 arguments") << thirtyOneArguments() << 149 << "too many";
    QTest::newRow("other words") << QByteArray("o100 endif X1") << 12 << "unexpected text";
    QTest::newRow("fractional number") << QByteArray("o100.5 sub") << 2 << "not a whole number";
    QTest::newRow("no label") << QByteArray("o sub") << 3 << "expected an o-word number";
    QTest::newRow("empty name") << QByteArray("o<> sub") << 2 << "empty name";
    QTest::newRow("unclosed name in argument")
        << QByteArray("o1 call [#<a]") << 11 << "unclosed name";
    QTest::newRow("unclosed comment") << QByteArray("o100 sub (open") << 10 << "unclosed comment";
    QTest::newRow("not an o-word") << QByteArray("G1 X1") << 1 << "expected an o-word";
}

void tst_OWordLine::errors() {
    QFETCH(QByteArray, line);
    QFETCH(int, column);
    QFETCH(QString, message);
    OWordLine statement;
    LineError error;
    QVERIFY(!readOWordLine(ExactBytes(line).view(), 0, statement, error));
    compareError(error, column, message);
}

void tst_OWordLine::argumentsReadInPlace() {
    // The executor reads each argument at its offset, afresh on every pass.
    const ExactBytes bytes(QByteArray("o<a> call [1 + 1] [#1 * 3]"));
    OWordLine statement;
    LineError error;
    QVERIFY(readOWordLine(bytes.view(), 0, statement, error));
    ParameterStore store;
    const ExpressionReader reader(store);
    const double expected[2][2] = {{2, 0}, {2, 6}};
    for (const auto& pass : expected) {
        for (size_t i = 0; i < 2; ++i) {
            const ExpressionText& a = statement.arguments[i];
            size_t pos = a.offset;
            double value = 0;
            QVERIFY(reader.readValue(bytes.view(), pos, value, error));
            QCOMPARE(value, pass[i]);
            QCOMPARE(pos, a.offset + a.length);
        }
        const ParameterAssignment two[] = {{{1, {}}, 2}};
        store.apply(two);
    }
}

QTEST_APPLESS_MAIN(tst_OWordLine)
#include "tst_OWordLine.moc"
