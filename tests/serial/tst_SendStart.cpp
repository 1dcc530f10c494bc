// Which lines a send from a chosen line puts on the line, and which lines are safe to start from.
#include "serial/SendStart.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

struct Program {
    explicit Program(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            m_text += line;
        m_lines.reset(m_text, lines.size());
        size_t start = 0;
        for (const std::string& line : lines) {
            m_lines.push_back(std::string_view(m_text).substr(start, line.size()));
            start += line.size();
        }
    }
    Program(const Program&) = delete;
    std::string m_text;
    LineIndex m_lines;
};

} // namespace

class tst_SendStart : public QObject {
    Q_OBJECT
private slots:
    void linesSent_data();
    void linesSent();
    void restartLines_data();
    void restartLines();
};

void tst_SendStart::linesSent_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<QList<int>>("sent"); // stored indexes, in order
    const QStringList fanuc{"%", "O1234 (PART)", "N1 T1 M6", "G00 X0", "N2 T2 M6", "M30", "%"};
    QTest::newRow("line 1: all") << fanuc << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("the header line: all") << fanuc << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("after the header") << fanuc << 5 << QList<int>{0, 1, 4, 5, 6};
    QTest::newRow("the line right after it") << fanuc << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("past the end: header only") << fanuc << 9 << QList<int>{0, 1};
    QTest::newRow("colon header, comment and blank before it")
        << QStringList{"(FROM CAM)", "", ":0100", "G00 X0", "M30"} << 4 << QList<int>{2, 3, 4};
    QTest::newRow("no header: all")
        << QStringList{"%", "G00 X0", "G01 X1", "%"} << 3 << QList<int>{0, 1, 2, 3};
    QTest::newRow("an o-word is no header")
        << QStringList{"o100 sub", "G00 X0", "o100 endsub", "M2"} << 3 << QList<int>{0, 1, 2, 3};
}

void tst_SendStart::linesSent() {
    QFETCH(QStringList, lines);
    QFETCH(int, startLine);
    QFETCH(QList<int>, sent);
    std::vector<std::string> text;
    for (const QString& line : lines)
        text.push_back(line.toStdString());
    const Program program(text);
    const SendStart start = SendStart::fromLine(program.m_lines, size_t(startLine));
    QList<int> order;
    for (size_t k = 0; k < start.lineCount(program.m_lines.size()); ++k)
        order << int(start.lineAt(k));
    QCOMPARE(order, sent);
}

void tst_SendStart::restartLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("restart");
    QTest::newRow("M6") << "T3 M6" << true;
    QTest::newRow("M06 alone") << "M06" << true;
    QTest::newRow("T alone") << "T12" << true;
    QTest::newRow("N number") << "N120 G01 X5" << true;
    QTest::newRow("block delete and N") << "/N10 G00" << true;
    QTest::newRow("plain move") << "G01 X5 Y3" << false;
    QTest::newRow("M60 is no tool change") << "M60" << false;
    QTest::newRow("M6 in a comment") << "G00 X0 (T1 M6 N1)" << false;
    QTest::newRow("after a semicolon") << "G00 ; T1" << false;
    QTest::newRow("letters of a function") << "#1=SIN[30]" << false;
    QTest::newRow("a named parameter") << "#<tool> = 3" << false;
    QTest::newRow("T by a parameter") << "T#1 M6" << true;
}

void tst_SendStart::restartLines() {
    QFETCH(QString, line);
    QFETCH(bool, restart);
    QCOMPARE(isRestartLine(line.toStdString()), restart);
}

QTEST_APPLESS_MAIN(tst_SendStart)
#include "tst_SendStart.moc"
