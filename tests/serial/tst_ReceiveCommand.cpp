// dovrelin-cli receive against a pseudo-terminal standing for a control that punches a program out.
#include "../support/ByteLiteral.h"
#include "CliProcess.h"
#include "PseudoTerminal.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

class ReceiveCommand : public CliProcess {
public:
    ReceiveCommand() : m_strOutput(m_dir.filePath("received.nc")) {}
    QString output() const { return m_strOutput; }
    QByteArray written() const {
        QFile file(m_strOutput);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void start(const QStringList& options) {
        CliProcess::start(QStringList{"receive", "-o", m_strOutput} + options);
    }

private:
    QTemporaryDir m_dir;
    QString m_strOutput;
};

// The command has opened the device once its line settings show it.
bool waitForOpen(PseudoTerminal& pty) {
    return QTest::qWaitFor([&] { return (pty.settings().c_iflag & PARMRK) != 0; }, 10000);
}

} // namespace

class tst_ReceiveCommand : public QObject {
    Q_OBJECT
private slots:
    void receivesTheTape_data();
    void receivesTheTape();
    void nothingCameWithinTheWait();
    void badUsage_data();
    void badUsage();
    void portFailures_data();
    void portFailures();
    void deviceGoesAway();
    void ctrlCKeepsWhatCame();
};

void tst_ReceiveCommand::receivesTheTape_data() {
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("figures");
    QTest::newRow("to the tape's end")
        << bytes("\0\0\x12%\r\nO7 (CLI)\r\nM30\r\n%\x14\0\0") << QStringList{}
        << QByteArray("%\r\nO7 (CLI)\r\nM30\r\n%") << QByteArray("received 19 bytes, 3 lines");
    QTest::newRow("until the line goes quiet")
        << QByteArray("O7\nG00 X1\n") << QStringList{"--idle", "0.3", "--flow", "xonxoff"}
        << QByteArray("O7\nG00 X1\n") << QByteArray("received 10 bytes, 2 lines");
}

void tst_ReceiveCommand::receivesTheTape() {
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, figures);
    PseudoTerminal pty;
    ReceiveCommand receive;
    receive.start(QStringList{"--device", pty.devicePath()} + options);
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write(wire));
    const Run run = receive.finish();
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(receive.written(), program);
    QCOMPARE(run.err, "dovrelin-cli: " + figures + '\n');
}

void tst_ReceiveCommand::nothingCameWithinTheWait() {
    PseudoTerminal pty;
    ReceiveCommand receive;
    receive.start({"--device", pty.devicePath(), "--wait", "0.3"});
    const Run run = receive.finish();
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(!QFile::exists(receive.output()));
}

void tst_ReceiveCommand::badUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no device") << QStringList{};
    QTest::newRow("idle 0") << QStringList{"--device", "/dev/null", "--idle", "0"};
    QTest::newRow("wait not a number") << QStringList{"--device", "/dev/null", "--wait", "long"};
    QTest::newRow("a file where options go") << QStringList{"--device", "/dev/null", "FILE"};
    QTest::newRow("send's own option") << QStringList{"--device", "/dev/null", "--from", "3"};
    QTest::newRow("value missing") << QStringList{"--device"};
}

void tst_ReceiveCommand::badUsage() {
    QFETCH(QStringList, args);
    ReceiveCommand receive;
    receive.start(args);
    const Run run = receive.finish();
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.count('\n'), 1);
}

void tst_ReceiveCommand::portFailures_data() {
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("message");
    QTest::newRow("missing device") << true << QStringList{} << 3 << Res::kStrPortOpenFailed;
    // A pseudo-terminal takes only 8 data bits.
    QTest::newRow("settings refused")
        << false << QStringList{"--data", "7"} << 4 << Res::kStrPortSettingsFailed;
}

void tst_ReceiveCommand::portFailures() {
    QFETCH(bool, missing);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(int, message);
    PseudoTerminal pty;
    ReceiveCommand receive;
    receive.start(
        QStringList{"--device", missing ? "/dev/dovrelin-no-such-device" : pty.devicePath()} +
        options);
    const Run run = receive.finish();
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(": " + loadString(message).toUtf8() + ": "), run.err.constData());
    QVERIFY(!QFile::exists(receive.output()));
}

void tst_ReceiveCommand::deviceGoesAway() {
    PseudoTerminal pty;
    ReceiveCommand receive;
    receive.start({"--device", pty.devicePath()});
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write("%\nO1\nG01 X1\n"));
    QTest::qWait(300);
    pty.closeMaster();
    const Run run = receive.finish();
    QCOMPARE(run.exitCode, 5);
    QVERIFY2(run.err.contains(loadString(Res::kStrReceiveFailed).toUtf8()), run.err.constData());
    QCOMPARE(receive.written(), QByteArray("%\nO1\nG01 X1\n"));
}

void tst_ReceiveCommand::ctrlCKeepsWhatCame() {
    PseudoTerminal pty;
    ReceiveCommand receive;
    receive.start({"--device", pty.devicePath()});
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write("%\nO1\nG0"));
    QTest::qWait(300);
    receive.interrupt();
    const Run run = receive.finish();
    QCOMPARE(run.exitCode, 130);
    QCOMPARE(receive.written(), QByteArray("%\nO1\nG0"));
}

QTEST_GUILESS_MAIN(tst_ReceiveCommand)
#include "tst_ReceiveCommand.moc"
