// Every command that reads a program, run out of memory while reading it:
// one line on standard error and exit code 2, never an abort.
#include "CliRun.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "support/ProgramTooLarge.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

class tst_CliExhaustion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readingCommandsEndWithAMessage_data();
    void readingCommandsEndWithAMessage();
    void pictureWorkersOutOfMemory_data();
    void pictureWorkersOutOfMemory();

private:
    QTemporaryDir m_dir;
    QString m_program;
    QString m_arcs;
};

void tst_CliExhaustion::initTestCase() {
#ifdef DOVRELIN_SANITIZED
    QSKIP("a sanitized program cannot start under a memory limit");
#endif
    m_program = m_dir.filePath("large.ncd");
    QVERIFY(writeProgramTooLarge(m_program));
    // 200,000 half circles: a few megabytes to read, some 250 MB of points.
    m_arcs = m_dir.filePath("arcs.ncd");
    QFile arcs(m_arcs);
    QVERIFY(arcs.open(QIODevice::WriteOnly));
    arcs.write("N0001G0X0Y0Z10.\n");
    arcs.write(QByteArray("N0002G2X1000.Y0R500.\nN0003G2X0Y0R500.\n").repeated(100000));
    QVERIFY(arcs.flush());
}

void tst_CliExhaustion::readingCommandsEndWithAMessage_data() {
    QTest::addColumn<QStringList>("args"); // after the file name
    QTest::newRow("records") << QStringList{"records"};
    QTest::newRow("records --summary") << QStringList{"records", "--summary"};
    QTest::newRow("render") << QStringList{"render", "-o", m_dir.filePath("out.png")};
    QTest::newRow("send") << QStringList{"send", "--device", "/dev/null"};
}

void tst_CliExhaustion::readingCommandsEndWithAMessage() {
    QFETCH(QStringList, args);
    args.insert(1, m_program);
    // 400 MB of address space: enough to start, far from enough to read.
    const CliRun run = runProgram(
        "/bin/sh", QStringList{"-c", "ulimit -v 400000 && exec \"$0\" \"$@\"", DOVRELIN_CLI} + args,
        60000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    const QString expected = "dovrelin-cli: " + m_program + ": " + loadString(Res::kStrOpenFailed) +
                             ": " + QString::fromLocal8Bit(std::strerror(ENOMEM)) + "\n";
    QCOMPARE(QString::fromUtf8(run.err), expected);
    QVERIFY(!QFile::exists(m_dir.filePath("out.png")));
}

void tst_CliExhaustion::pictureWorkersOutOfMemory_data() {
    QTest::addColumn<int>("limitKb");
    QTest::newRow("250 MB") << 250000;
    QTest::newRow("400 MB") << 400000;
}

// The fault: the threads that compute the arcs' points ran out of memory
// where nothing caught it, and the process aborted.
void tst_CliExhaustion::pictureWorkersOutOfMemory() {
    QFETCH(int, limitKb);
    const QString out = m_dir.filePath("arcs.png");
    const CliRun run =
        runProgram("/bin/sh",
                   QStringList{"-c", QString("ulimit -v %1 && exec \"$0\" \"$@\"").arg(limitKb),
                               DOVRELIN_CLI, "render", m_arcs, "-o", out},
                   60000);
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    // The program was read: the picture is what failed.
    QCOMPARE(QString::fromUtf8(run.err), "dovrelin-cli: " + out + ": cannot draw the picture: " +
                                             QString::fromLocal8Bit(std::strerror(ENOMEM)) + "\n");
    QVERIFY(!QFile::exists(out));
}

QTEST_GUILESS_MAIN(tst_CliExhaustion)
#include "tst_CliExhaustion.moc"
