// dovrelin-cli path: the moves of standard and NC data programs as JSON Lines,
// the reader chosen by name or --dialect, and the other commands' answers to
// standard programs.
#include "CliRun.h"
#include "JsonKeys.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <sys/stat.h>

namespace {

QJsonObject object(const QByteArray& line) {
    return QJsonDocument::fromJson(line).object();
}

QJsonObject summaryOf(const CliRun& run) {
    return object(run.lines().last())["summary"].toObject();
}

QJsonArray array(std::initializer_list<double> values) {
    QJsonArray a;
    for (const double v : values)
        a.append(v);
    return a;
}

} // namespace

class tst_PathCommand : public QObject {
    Q_OBJECT
private slots:
    void standardProgramMoves();
    void summaryLine();
    void loopsAndSubroutineFiles();
    void ncDataRecordsAsMoves();
    void readerChoice_data();
    void readerChoice();
    void fanucReaderChoice_data();
    void fanucReaderChoice();
    void fanucSubprogramFolders();
    void blockDelete();
    void standardProgramsElsewhere_data();
    void standardProgramsElsewhere();
    void examplesReadCleanly_data();
    void examplesReadCleanly();
    void failures_data();
    void failures();
    void filesWithoutAnEnd_data();
    void filesWithoutAnEnd();
    void toolCentreFromTheToolTable();
    void toolTableFaults_data();
    void toolTableFaults();

private:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

void tst_PathCommand::standardProgramMoves() {
    const QString path = write("arcs.nc", "G0 Y7\nG18 G2 X10 Z0 I5 K0 F300\nG1 X0\n");
    const CliRun run = runCli({"path", path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QCOMPARE(run.lines().size(), 4);
    QCOMPARE(keysInOrder(run.lines()[0]), QStringList({"line", "kind", "end"}));
    QCOMPARE(object(run.lines()[0])["end"].toArray(), array({0, 7, 0}));
    QCOMPARE(keysInOrder(run.lines()[1]),
             QStringList({"line", "kind", "end", "plane", "centre", "rotation", "f"}));
    const QJsonObject arc = object(run.lines()[1]);
    QCOMPARE(arc["line"].toInt(), 2);
    QCOMPARE(arc["kind"].toString(), "arc");
    QCOMPARE(arc["plane"].toString(), "XZ");
    QCOMPARE(arc["end"].toArray(), array({10, 7, 0}));
    QCOMPARE(arc["centre"].toArray(), array({5, 7, 0}));
    QCOMPARE(arc["rotation"].toInt(), -1);
    QCOMPARE(arc["f"].toDouble(), 300.0);
    QCOMPARE(keysInOrder(run.lines()[2]), QStringList({"line", "kind", "end", "f"}));
    QCOMPARE(object(run.lines()[2])["kind"].toString(), "feed");
}

void tst_PathCommand::summaryLine() {
    const QString path =
        write("summary.ngc", "G0 X-5 Z2\nG1 Z-1 F100\nG2 X5 Y0 I5\nG0 Z2 $3\nG41 G0 X0\n");
    const CliRun full = runCli({"path", path});
    const CliRun run = runCli({"path", "--summary", path});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines().size(), 1);
    QCOMPARE(run.lines()[0], full.lines().last());
    QCOMPARE(keysInOrder(run.lines()[0]),
             QStringList({"summary", "lines", "blocks", "moves", "rapid", "feed", "arc", "extents",
                          "min", "max", "diagnostics", "line", "column", "kind", "message", "line",
                          "column", "kind", "message"}));
    const QJsonObject summary = summaryOf(run);
    QCOMPARE(summary["lines"].toInt(), 5);
    QCOMPARE(summary["blocks"].toInt(), 4); // the broken line is not run
    const QJsonObject moves = summary["moves"].toObject();
    QCOMPARE(moves["rapid"].toInt(), 2);
    QCOMPARE(moves["feed"].toInt(), 1);
    QCOMPARE(moves["arc"].toInt(), 1);
    // The arc over the top reaches Y 5; the start at the origin counts.
    const QJsonObject extents = summary["extents"].toObject();
    QCOMPARE(extents["min"].toArray(), array({-5, 0, -1}));
    QCOMPARE(extents["max"].toArray(), array({5, 5, 2}));
    const QJsonArray diagnostics = summary["diagnostics"].toArray();
    QCOMPARE(diagnostics.size(), 2);
    const QJsonObject error = diagnostics[0].toObject();
    QCOMPARE(error["line"].toInt(), 4);
    QCOMPARE(error["column"].toInt(), 7);
    QCOMPARE(error["kind"].toString(), "error");
    QVERIFY(!error["message"].toString().isEmpty());
    QCOMPARE(diagnostics[1].toObject()["kind"].toString(), "note");

    const CliRun empty = runCli({"path", write("empty.nc", "(nothing)\n")});
    QCOMPARE(empty.exitCode, 0);
    QVERIFY(summaryOf(empty)["extents"].isNull());
}

void tst_PathCommand::loopsAndSubroutineFiles() {
    // The subroutine file is found beside the program, not in the working folder.
    write("hole.ngc", "o<hole> sub\nG91 G0 Z-1\nG0 Z1\no<hole> endsub\n");
    const QString path = write("holes.ngc", "o1 repeat [3]\no<hole> call\no1 endrepeat\n");
    const CliRun run = runCli({"path", "--summary", path});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject summary = object(run.lines()[0])["summary"].toObject();
    QCOMPARE(summary["lines"].toInt(), 3);
    QCOMPARE(summary["blocks"].toInt(), 3 * 5 + 1); // repeat; call, two moves, endsub, endrepeat
    QCOMPARE(summary["moves"].toObject()["rapid"].toInt(), 6);
    QCOMPARE(summary["diagnostics"].toArray().size(), 0);
}

void tst_PathCommand::ncDataRecordsAsMoves() {
    const CliRun run = runCli({"path", DOVRELIN_FIXTURES "/path-ncd-arcs.ncd"});
    QCOMPARE(run.exitCode, 0);
    // Line 3's arc cannot be solved (R 1 is short of the chord): no move, yet
    // the next move starts from its end.
    QCOMPARE(run.lines().size(), 4);
    QCOMPARE(keysInOrder(run.lines()[0]), QStringList({"line", "kind", "end"}));
    QCOMPARE(object(run.lines()[0])["end"].toArray(), array({10, 0, 5}));
    const QJsonObject arc = object(run.lines()[1]);
    QCOMPARE(keysInOrder(run.lines()[1]),
             QStringList({"line", "kind", "end", "plane", "centre", "rotation"}));
    QCOMPARE(arc["plane"].toString(), "XY");
    // G2 with a negative R: the long arc, still clockwise.
    QCOMPARE(arc["rotation"].toInt(), -1);
    QCOMPARE(arc["end"].toArray(), array({0, 10, 5}));
    QCOMPARE(arc["centre"].toArray()[2].toDouble(), 5.0);
    const QJsonObject last = object(run.lines()[2]);
    QCOMPARE(last["line"].toInt(), 4);
    QCOMPARE(last["kind"].toString(), "feed");
    QCOMPARE(last["end"].toArray(), array({5, 5, -1}));
    QVERIFY(!last.contains("f"));
    QCOMPARE(summaryOf(run)["lines"].toInt(), 4);
}

void tst_PathCommand::readerChoice_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("moves");
    // As NC data this line is no block at all (no block number); as standard
    // G-code it is one move.
    QTest::newRow(".ncd is NC data") << "a.ncd" << QStringList{} << 0;
    QTest::newRow(".NCD in any case") << "b.NcD" << QStringList{} << 0;
    QTest::newRow("any other name is standard") << "c.nc" << QStringList{} << 1;
    QTest::newRow("no extension") << "program" << QStringList{} << 1;
    QTest::newRow("--dialect gcode over .ncd") << "d.ncd" << QStringList{"--dialect", "gcode"} << 1;
    QTest::newRow("--dialect ncd over .nc") << "e.nc" << QStringList{"--dialect", "ncd"} << 0;
    QTest::newRow("--machine leaves the reader")
        << "f.nc" << QStringList{"--machine", "lathe"} << 1;
}

void tst_PathCommand::readerChoice() {
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    QFETCH(int, moves);
    const CliRun run = runCli(QStringList{"path", write(name, "G01 X10 Y5\n")} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines().size(), moves + 1);
}

void tst_PathCommand::fanucReaderChoice_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<double>("x");
    // Fanuc reads X20000 as 20 mm, RS-274/NGC as 20000.
    const QByteArray header("O1000\nG0X20000\n");
    QTest::newRow("a program header shows a Fanuc program") << header << QStringList{} << 20.0;
    QTest::newRow("--dialect gcode reads it as RS-274/NGC")
        << header << QStringList{"--dialect", "gcode"} << 20000.0;
    QTest::newRow("--no-point mm takes the number as written")
        << header << QStringList{"--no-point", "mm"} << 20000.0;
    QTest::newRow("--dialect fanuc without a sign in the text")
        << QByteArray("G0X20000\n") << QStringList{"--dialect", "fanuc"} << 20.0;
    QTest::newRow("numbered parameters alone are no sign")
        << QByteArray("#1=20000\nG0X20000\n") << QStringList{} << 20000.0;
    QTest::newRow("an o-word wins over Fanuc signs")
        << QByteArray("O1000\no100 sub\no100 endsub\nG0X20000\n") << QStringList{} << 20000.0;
}

void tst_PathCommand::fanucReaderChoice() {
    QFETCH(QByteArray, program);
    QFETCH(QStringList, options);
    QFETCH(double, x);
    const CliRun run = runCli(QStringList{"path", write("part.nc", program)} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(object(run.lines()[0])["end"].toArray()[0].toDouble(), x);
}

// Each --subprograms folder is looked in after the program's own, in order.
void tst_PathCommand::fanucSubprogramFolders() {
    QTemporaryDir first;
    QTemporaryDir second;
    QFile a(first.filePath("O0020.nc"));
    QVERIFY(a.open(QIODevice::WriteOnly));
    a.write("O0020\nG0X1.\nM99\n");
    a.close();
    QFile b(second.filePath("O0021"));
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write("G0Y2.\nM99\n");
    b.close();
    const QString program = write("main.nc", "O1\nM98P20\nM98P21\nM30\n");
    const CliRun run = runCli({"path", program, "--subprograms", first.path(), "--subprograms",
                               second.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines().size(), 3);
    QCOMPARE(object(run.lines()[0])["line"].toInt(), 2);
    QCOMPARE(object(run.lines()[1])["end"].toArray(), array({1, 2, 0}));
    QCOMPARE(object(run.lines()[1])["line"].toInt(), 3);
}

void tst_PathCommand::blockDelete() {
    const QString path = write("skip.nc", "G0 X1\n/G0 X2\n");
    QCOMPARE(summaryOf(runCli({"path", path}))["moves"].toObject()["rapid"].toInt(), 2);
    QCOMPARE(
        summaryOf(runCli({"path", path, "--block-delete"}))["moves"].toObject()["rapid"].toInt(),
        1);
}

void tst_PathCommand::standardProgramsElsewhere_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("records points to path") << QStringList{"records"} << "dovrelin-cli path";
    QTest::newRow("records --dialect gcode")
        << QStringList{"records", "--dialect", "gcode"} << "dovrelin-cli path";
}

void tst_PathCommand::standardProgramsElsewhere() {
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const QString path = write(args.contains("--dialect") ? "x.ncd" : "x.nc", "G1 X1\n");
    const CliRun run = runCli(QStringList{args[0], path} + args.mid(1));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(says.toUtf8()), run.err.constData());
    QVERIFY(run.lines().isEmpty());
    // records still reads NC data when told so.
    const CliRun asNcd = runCli({"records", "--summary", "--dialect", "ncd", path});
    QCOMPARE(asNcd.exitCode, 0);
}

void tst_PathCommand::examplesReadCleanly_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("pocket with a helical entry") << "pocket-helix.nc";
    QTest::newRow("drilling with canned cycles") << "drilling.ngc";
    QTest::newRow("contour with a G18 arc") << "contour-g18.nc";
}

void tst_PathCommand::examplesReadCleanly() {
    QFETCH(QString, name);
    const CliRun run = runCli({"path", "--summary", DOVRELIN_EXAMPLES "/" + name});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject summary = summaryOf(run);
    QVERIFY(summary["moves"].toObject()["feed"].toInt() > 0);
    // Only notes (compensation, program stops), never an error.
    for (const QJsonValue d : summary["diagnostics"].toArray())
        QCOMPARE(d.toObject()["kind"].toString(), "note");
}

void tst_PathCommand::failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("missing file") << QStringList{"path", "/nonexistent/part.nc"};
    QTest::newRow("missing NC data file") << QStringList{"path", "/nonexistent/part.ncd"};
    QTest::newRow("directory") << QStringList{"path", DOVRELIN_FIXTURES};
    QTest::newRow("bad dialect") << QStringList{"path", "--dialect", "iso", "x.nc"};
    QTest::newRow("bad no-point unit") << QStringList{"path", "--no-point", "inch", "x.nc"};
    QTest::newRow("subprograms without a folder") << QStringList{"path", "x.nc", "--subprograms"};
    QTest::newRow("bad option") << QStringList{"path", "--bogus", "x.nc"};
    QTest::newRow("bad machine") << QStringList{"path", "--machine", "router", "x.nc"};
    QTest::newRow("machine without value") << QStringList{"path", "x.nc", "--machine"};
    QTest::newRow("no file") << QStringList{"path"};
}

void tst_PathCommand::failures() {
    QFETCH(QStringList, args);
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.lines().isEmpty());
}

void tst_PathCommand::filesWithoutAnEnd_data() {
    QTest::addColumn<QString>("name"); // in the test's folder, or a path
    QTest::addColumn<bool>("asSubroutine");
    QTest::addColumn<QString>("reason");
    const QString notRegular = "not a regular file";
    // The faults: a FIFO held the reading until a writer came, and /dev/zero
    // was read until memory ran out.
    QTest::newRow("FIFO") << "fifo" << false << notRegular;
    QTest::newRow("/dev/zero") << "/dev/zero" << false << notRegular;
    QTest::newRow("link to /dev/zero") << "zero" << false << notRegular;
    QTest::newRow("subroutine FIFO") << "fifo" << true << notRegular;
    QTest::newRow("subroutine linked to /dev/zero") << "zero" << true << notRegular;
    QTest::newRow("larger than the memory") << "huge" << false << "larger than the memory";
}

void tst_PathCommand::filesWithoutAnEnd() {
    QFETCH(QString, name);
    QFETCH(bool, asSubroutine);
    QFETCH(QString, reason);
    const QString fifo = m_dir.filePath("fifo.ngc");
    if (!QFile::exists(fifo)) {
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link("/dev/zero", m_dir.filePath("zero.ngc")));
    }
    QFile huge(m_dir.filePath("huge.ngc"));
    if (name == "huge" && !(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(4) << 40)))
        QSKIP("no file system here holds a sparse file of 4 TB");
    const QString program = asSubroutine ? write("calls.ngc", "o<" + name.toUtf8() + "> call\n")
                            : name.startsWith('/') ? name
                                                   : m_dir.filePath(name + ".ngc");
    // Under a memory limit, so that a reading without an end stops (a
    // sanitized program cannot start under one).
#ifdef DOVRELIN_SANITIZED
    const QString limit;
#else
    const QString limit = "ulimit -v 2000000 && ";
#endif
    const CliRun run = runProgram(
        "/bin/sh", {"-c", limit + "exec \"$0\" \"$@\"", DOVRELIN_CLI, "path", "--summary", program},
        10000);
    QVERIFY(run.finished);
    if (!asSubroutine) {
        verifyRefusal(run, reason);
        return;
    }
    QCOMPARE(run.exitCode, 0);
    const QJsonArray diagnostics = summaryOf(run)["diagnostics"].toArray();
    QCOMPARE(diagnostics.size(), 1);
    QCOMPARE(diagnostics[0].toObject()["line"].toInt(), 1);
    QVERIFY2(diagnostics[0].toObject()["message"].toString().contains(reason), run.out.constData());
}

// A contour under G41 with the tool's diameter from the table: the tool's
// centre with each compensated move marked, the exit move unmarked; the
// programmed moves when asked for them, and the figures of the tool's centre.
void tst_PathCommand::toolCentreFromTheToolTable() {
    const QString tools = write("tools.tbl", "T3 P3 D2.0 Z40 ;6 mm cutter, worn\n");
    const QString program = write("contour.nc", "G0 X-5\nG41 D3 G1 X0 F100\nX10\nG40 X20\n");
    const CliRun run = runCli({"path", program, "--tool-table", tools});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QList<QByteArray> lines = run.lines();
    QCOMPARE(lines.size(), 5);
    QCOMPARE(keysInOrder(lines[1]), QStringList({"line", "kind", "end", "comp", "f"}));
    QCOMPARE(object(lines[1])["end"].toArray(), array({0, 1, 0}));
    QCOMPARE(object(lines[1])["comp"].toString(), "left");
    QCOMPARE(object(lines[2])["comp"].toString(), "left");
    QCOMPARE(object(lines[3])["end"].toArray(), array({20, 0, 0}));
    QVERIFY(!object(lines[3]).contains("comp"));
    QCOMPARE(summaryOf(run)["diagnostics"].toArray().size(), 0);

    const CliRun programmed = runCli({"path", program, "--tool-table", tools, "--programmed"});
    QCOMPARE(programmed.exitCode, 0);
    QCOMPARE(object(programmed.lines()[1])["end"].toArray(), array({0, 0, 0}));
    QVERIFY(!programmed.lines()[1].contains("comp"));

    // The feed moves of the tool's centre: (-5,0) to (0,1), on to (10,1) and
    // off to (20,0).
    const CliRun info = runCli({"info", program, "--json", "--tool-table", tools});
    QCOMPARE(info.exitCode, 0);
    const double feed =
        QJsonDocument::fromJson(info.out).object()["length_mm"].toObject()["feed"].toDouble();
    QCOMPARE(feed, std::hypot(5.0, 1.0) + 10 + std::hypot(10.0, 1.0));
}

void tst_PathCommand::toolTableFaults_data() {
    QTest::addColumn<QByteArray>("table"); // empty: no such file
    QTest::addColumn<QStringList>("reasons");
    QTest::newRow("no such file") << QByteArray() << QStringList{"No such file"};
    QTest::newRow("each faulty line with its number")
        << QByteArray("T1 D6\nT2 D-6\nT3 Q1 H2\n")
        << QStringList{"tools.tbl:2: the D word's number is not valid for a tool",
                       "tools.tbl:3: unknown word 'H2' in the tool table"};
}

void tst_PathCommand::toolTableFaults() {
    QFETCH(QByteArray, table);
    QFETCH(QStringList, reasons);
    const QString tools =
        table.isEmpty() ? m_dir.filePath("missing.tbl") : write("tools.tbl", table);
    const QString program = write("square.nc", "G1 X1 F100\n");
    for (const char* command : {"path", "info", "render"}) {
        const CliRun run =
            runCli({command, program, "--tool-table", tools, "-o", m_dir.filePath("out.png")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        const QStringList said = QString::fromUtf8(run.err).trimmed().split('\n');
        QCOMPARE(said.size(), reasons.size());
        for (qsizetype i = 0; i < said.size(); ++i)
            QVERIFY2(said[i].contains(reasons[i]), qPrintable(said[i]));
    }
}

QTEST_GUILESS_MAIN(tst_PathCommand)
#include "tst_PathCommand.moc"
