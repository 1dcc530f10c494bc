// Programs with parameters, expressions, o-word control flow and subprograms:
// the moves they make, in the order the machine makes them, each with the
// program line that made it.
#include "PathTesting.h"
#include "program/DiagnosticTexts.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace {

void writeFile(const QString& path, const char* text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

} // namespace

class tst_ProgramFlow : public QObject {
    Q_OBJECT
private slots:
    void programs_data();
    void programs();
    void faultsHaveTheirOwnTexts_data();
    void faultsHaveTheirOwnTexts();
    void subroutineFilesBesideTheProgram();
    void limitsStopEndlessPrograms();
    void askedToStopEndsTheRun();
};

void tst_ProgramFlow::programs_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("found");

    QTest::newRow("expressions where numbers stand: precedence, functions, degrees")
        << QByteArray("G0 X[1+2*3] Y[2**3] Z[-SIN[30]*2]\nG0 X[ATAN[1]/[1]] Y[10 MOD 3] "
                      "Z[1 GT 2]\nG0 X[1 LT 2 AND 3 GE 3] Y-#1 Z-[2]\n")
        << "R(7,8,-1):1 R(45,1,0):2 R(1,0,-2):3"
        << "";
    QTest::newRow("settings take effect after the whole line")
        << QByteArray("#1=1\n#1=2 G0 X#1\nG0 X#1 #1=3\nG0 X#1\n")
        << "R(1,0,0):2 R(2,0,0):3 R(3,0,0):4"
        << "";
    QTest::newRow("indirect, named local and global parameters")
        << QByteArray("#2=5\n#5=7\n#<_depth>=-2\n#<w>=3\nG0 X##2 Y#<w> Z#<_depth>\n")
        << "R(7,3,-2):5"
        << "";
    QTest::newRow("offsets and stored positions seen and set through parameters")
        << QByteArray("G10 L2 P1 X10\nG0 X[#5221]\n#5222=1\nG0 X0 Y0\nG28.1\nG0 X[#5161+1]\n"
                      "G92 X0\nG0 X[#5211]\n")
        << "R(20,0,0):2 R(10,1,0):4 R(21,1,0):6 R(32,1,0):8"
        << "";
    QTest::newRow("if, elseif, else")
        << QByteArray("#1=2\no1 if [#1 EQ 1]\nG0 X1\no1 elseif [#1 EQ 2]\nG0 X2\no1 else\n"
                      "G0 X3\no1 endif\n#1=5\no2 if [#1 EQ 1]\nG0 Y1\no2 elseif [#1 EQ 2]\n"
                      "G0 Y2\no2 else\nG0 Y3\no2 endif\no3 if [0]\nG0 Z1\no3 endif\n")
        << "R(2,0,0):5 R(2,3,0):15"
        << "";
    QTest::newRow("while with nested if, continue and break")
        << QByteArray("#1=0\no1 while [#1 LT 9]\n#1=[#1+1]\no2 if [#1 EQ 2]\no1 continue\n"
                      "o2 endif\no3 if [#1 EQ 4]\no1 break\no3 endif\nG0 X#1\no1 endwhile\n"
                      "G0 Y1\n")
        << "R(1,0,0):10 R(3,0,0):10 R(3,1,0):12"
        << "";
    QTest::newRow("do while: the body runs before the test")
        << QByteArray("#1=0\no5 do\n#1=[#1+1]\nG0 X#1\no5 while [#1 LT 3]\no6 do\nG0 Y1\n"
                      "o6 while [0]\n")
        << "R(1,0,0):4 R(2,0,0):4 R(3,0,0):4 R(3,1,0):7"
        << "";
    QTest::newRow("repeat nested, with break and continue")
        << QByteArray("G91\no7 repeat [2]\no8 repeat [2]\nG0 X1\no8 endrepeat\nG0 Y1\n"
                      "o7 endrepeat\no9 repeat [5]\nG0 Z1\no9 break\no9 endrepeat\n"
                      "o10 repeat [3]\no10 continue\nG0 Z9\no10 endrepeat\n")
        << "R(1,0,0):4 R(2,0,0):4 R(2,1,0):6 R(3,1,0):4 R(4,1,0):4 R(4,2,0):6 R(4,2,1):9"
        << "";
    QTest::newRow("call with numbered arguments, a returned value, the caller's #1 kept")
        << QByteArray("o10 sub\nG0 X#1 Y#2\n#1=0\no10 return [#1+#2+1]\no10 endsub\n#1=9\n"
                      "o10 call [3] [4]\nG0 Z#<_value>\nG0 Z#1\n")
        << "R(3,4,0):2 R(3,4,5):8 R(3,4,9):9"
        << "";
    QTest::newRow("named subroutine with its own locals, recursion")
        << QByteArray("#<n>=7\no<down> sub\n#<n>=#1\no<d> if [#<n> GT 0]\nG91 G0 X1\n"
                      "o<down> call [#<n>-1]\no<d> endif\no<down> endsub\no<down> call [3]\n"
                      "G90 G0 Y#<n>\n")
        << "R(1,0,0):5 R(2,0,0):5 R(3,0,0):5 R(3,7,0):10"
        << "";
    QTest::newRow("M98 with L repeats a subprogram after M30")
        << QByteArray("O0001\nG91 G0 X1\nM98 P100 L3\nG0 Y1\nM30\nO100\nG0 Z1\nM99\n")
        << "R(1,0,0):2 R(1,0,1):7 R(1,0,2):7 R(1,0,3):7 R(1,1,3):4"
        << "";
    QTest::newRow("M99 ends a main program after one pass")
        << QByteArray("G0 X1\nM99\nG0 X2\n") << "R(1,0,0):1"
        << "2:1:N";
    QTest::newRow("faults of a line: division by zero, unclosed bracket, unknown function")
        << QByteArray("G0 X[1/0]\nG0 X[1+2\nG0 X[FOO[1]]\nG0 X#<unset>\nG0 X1\n") << "R(1,0,0):5"
        << "1:7:E 2:5:E 3:6:E 4:5:E";
    QTest::newRow("a fault in a loop is told once")
        << QByteArray("o1 repeat [1000]\nG0 X[1/0]\no1 endrepeat\n") << ""
        << "2:7:E";
    // The fault: without its closer a statement whose condition held ran
    // without a word.
    QTest::newRow("unpaired while and if whose conditions hold")
        << QByteArray("o1 while [1]\nG0 X1\no2 if [1]\nG0 X2\n") << "R(1,0,0):2 R(2,0,0):4"
        << "1:1:E 3:1:E";
    QTest::newRow("unpaired while and if whose conditions fail")
        << QByteArray("o1 while [0]\nG0 X1\no2 if [0]\nG0 X2\n") << "R(1,0,0):2 R(2,0,0):4"
        << "1:1:E 3:1:E";
    QTest::newRow("unpaired do and repeat")
        << QByteArray("o1 do\nG0 X1\no2 repeat [3]\nG0 X2\n") << "R(1,0,0):2 R(2,0,0):4"
        << "1:1:E 3:1:E";
    QTest::newRow("a second definition of a subroutine: a fault, passed over; the first runs")
        << QByteArray("o1 sub\nG0 X1\no1 endsub\no1 sub\nG0 X2\no1 endsub\no1 call\n")
        << "R(1,0,0):2"
        << "4:1:E";
    QTest::newRow("faults of control flow: unknown subroutine and subprogram, strays")
        << QByteArray("o99 call\nM98 P200\no1 endwhile\no2 break\no3 return\nG0 X1\n")
        << "R(1,0,0):6"
        << "1:1:E 2:1:E 3:1:E 4:1:E 5:1:E";
}

void tst_ProgramFlow::programs() {
    compareProgramRow();
}

void tst_ProgramFlow::subroutineFilesBesideTheProgram() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // As written first, then in lower case; a file's own calls look beside it too.
    writeFile(dir.filePath("Probe.ngc"), "o<probe> sub\nG0 X#1\no<inner> call\no<probe> endsub\n");
    writeFile(dir.filePath("inner.ngc"), "o<inner> sub\nG0 Y5\no<inner> endsub\n");
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    writeFile(dir.filePath("sub/deep.ngc"), "o<deep> sub\nG0 Z1\no<deep> endsub\n");
    const QByteArray program("G0 Z2\no<Probe> call [3]\no<INNER> call\no<missing> call\n"
                             "o<sub/deep> call\nG0 X0\n");
    GCodeOptions options;
    options.folders = {dir.path().toStdString()};
    const ToolPath path = readProgram(program, options);
    QCOMPARE(describe(path), "R(0,0,2):1 R(3,0,2):2 R(3,5,2):2 R(3,5,2):3 R(0,5,2):6");
    QCOMPARE(describeDiagnostics(path), "4:1:E 5:1:E");
    // Without the folder no file is looked for.
    QCOMPARE(describeDiagnostics(readProgram(program)), "2:1:E 3:1:E 4:1:E 5:1:E");
}

void tst_ProgramFlow::limitsStopEndlessPrograms() {
    GCodeOptions options;
    options.extraBlocks = 1000;
    ToolPath path = readProgram("G0 X1\no1 while [1]\no1 endwhile\nG0 X2\n", options);
    QCOMPARE(describe(path), "R(1,0,0):1");
    QCOMPARE(path.diagnostics.size(), size_t(1));
    QCOMPARE(path.diagnostics[0].kind, Diagnostic::Kind::Error);
    QVERIFY(path.blocks > 1000 && path.blocks <= 1004);

    path = readProgram("o1 sub\nG91 G0 X1\no1 call\no1 endsub\no1 call\n");
    QCOMPARE(path.moves.size(), size_t(100));
    QCOMPARE(describeDiagnostics(path), "3:1:E");

    options = GCodeOptions{};
    options.extraMoves = 1000;
    path = readProgram("o1 while [1]\nG91 G0 X1\no1 endwhile\n", options);
    QCOMPARE(path.moves.size(), size_t(1003));
    QCOMPARE(describeDiagnostics(path), "2:1:E");
}

// A program that would loop for ever stops at the first "no" to the question
// asked every few thousand blocks, keeping the path as far as it got.
void tst_ProgramFlow::askedToStopEndsTheRun() {
    int asked = 0;
    GCodeOptions options;
    options.proceed = [&asked] { return ++asked < 3; };
    const ToolPath path = readProgram("o1 while [1]\nG91 G0 X1\no1 endwhile\n", options);
    QCOMPARE(asked, 3);
    QVERIFY(path.blocks > 2 * 4096 && path.blocks < 3 * 4096);
    QVERIFY(!path.moves.empty());
    QVERIFY(path.diagnostics.empty());
}

// Every fault of the control flow is one of the table's, so the viewer can
// tell it in Japanese; none is kept as an English sentence.
void tst_ProgramFlow::faultsHaveTheirOwnTexts_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("japanese");
    QTest::newRow("while without endwhile")
        << QByteArray("o1 while [1]\n") << "while に対応する endwhile がありません";
    QTest::newRow("endif without if") << QByteArray("o1 endif\n") << "endif に対応する if がありません";
    QTest::newRow("second sub") << QByteArray("o1 sub\no1 endsub\no1 sub\no1 endsub\n")
                                << "o1 sub の 2 度目の定義です(最初は 1 行目)";
    QTest::newRow("missing subroutine")
        << QByteArray("o<nowhere> call\n")
        << "ﾌﾟﾛｸﾞﾗﾑにｻﾌﾞﾙｰﾁﾝ o<nowhere> がなく、ﾌｧｲﾙ nowhere.ngc もありません";
    QTest::newRow("endsub without sub") << QByteArray("o1 endsub\n")
                                        << "endsub に対応する sub がありません";
}

void tst_ProgramFlow::faultsHaveTheirOwnTexts() {
    QFETCH(QByteArray, program);
    QFETCH(QString, japanese);
    const ToolPath path = readProgram(program);
    QVERIFY(!path.diagnostics.empty());
    const DiagnosticMessage& message = path.diagnostics.front().message;
    QVERIFY(message.id != DiagnosticId::Text);
    QCOMPARE(QString::fromStdString(diagnosticText(message, TextLanguage::Japanese)), japanese);
}

QTEST_APPLESS_MAIN(tst_ProgramFlow)
#include "tst_ProgramFlow.moc"
