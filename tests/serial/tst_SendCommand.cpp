// dovrelin-cli send against a pseudo-terminal standing for the machine.
#include "CliProcess.h"
#include "ProgramText.h"
#include "PseudoTerminal.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

class SendCommand : public CliProcess {
public:
    explicit SendCommand(const QByteArray& program) : m_strFile(m_dir.filePath("program.ncd")) {
        QFile file(m_strFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(program);
    }
    QString file() const { return m_strFile; }
    void start(const QStringList& options) {
        CliProcess::start(QStringList{"send", m_strFile} + options);
    }

private:
    QTemporaryDir m_dir;
    QString m_strFile;
};

// One line on standard error: the viewer's message, then the system's reason.
bool reportsMessage(const QByteArray& err, int message) {
    return err.count('\n') == 1 && err.contains(": " + loadString(message).toUtf8() + ": ");
}

} // namespace

class tst_SendCommand : public QObject {
    Q_OBJECT
private slots:
    void sendsTheProgram_data();
    void sendsTheProgram();
    void fromALineWithLeader_data();
    void fromALineWithLeader();
    void progressOnATerminal();
    void badUsage_data();
    void badUsage();
    void portFailures_data();
    void portFailures();
    void heldByAnotherSend();
    void stalledMachine();
    void machineHoldsWithXoff_data();
    void machineHoldsWithXoff();
    void ctrlCActsAsCancel();
};

void tst_SendCommand::sendsTheProgram_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("a line and an empty line") << QByteArray("G00 X0\n\n") << QStringList{};
    QTest::newRow("CR LF file, Shift-JIS comment, every option")
        << QByteArray("(\x83\x65\x83\x58\x83\x67)\r\nG01 X1\r\n")
        << QStringList{"--baud", "19200",  "--data", "8",      "--parity",
                       "none",   "--stop", "2",      "--flow", "xonxoff"};
    QTest::newRow("more than the device buffers") << repeatedLines(2000, 40) << QStringList{};
}

void tst_SendCommand::sendsTheProgram() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, options);
    PseudoTerminal pty;
    SendCommand send(text);
    send.start(QStringList{"--device", pty.devicePath()} + options);
    const QByteArray received = pty.readUntil([&] { return !send.running(); });
    const Run run = send.finish();

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray()); // no progress when standard error is not a terminal
    QCOMPARE(received, onTheWire(QByteArray(text).replace("\r\n", "\n")) + '\x1A');
}

void tst_SendCommand::fromALineWithLeader_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<bool>("warned");
    QTest::newRow("from a tool change, with a leader")
        << QStringList{"--from", "4", "--leader", "2"}
        << QByteArray(2, '\0') + "%\r\nO5\r\nT2 M6\r\nM30\r\n%\r\n\x1A" + QByteArray(2, '\0')
        << false;
    QTest::newRow("from a plain move: a warning, sent all the same")
        << QStringList{"--from", "5"} << QByteArray("%\r\nO5\r\nM30\r\n%\r\n\x1A") << true;
}

void tst_SendCommand::fromALineWithLeader() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, wire);
    QFETCH(bool, warned);
    PseudoTerminal pty;
    SendCommand send("%\nO5\nG00 X0\nT2 M6\nM30\n%\n");
    send.start(QStringList{"--device", pty.devicePath()} + options);
    const QByteArray received = pty.readUntil([&] { return !send.running(); });
    const Run run = send.finish();
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(received, wire);
    QCOMPARE(run.err.count('\n'), warned ? 1 : 0);
}

void tst_SendCommand::progressOnATerminal() {
    PseudoTerminal machine;
    PseudoTerminal terminal;
    SendCommand send(repeatedLines(3, 10));
    send.setErrorTerminal(terminal.devicePath());
    send.start({"--device", machine.devicePath()});
    machine.readUntil([&] { return !send.running(); });
    QCOMPARE(send.finish().exitCode, 0);
    // The terminal turns the final LF into CR LF.
    QVERIFY(terminal.readAvailable().endsWith("\r3 / 3 lines\r\n"));
}

void tst_SendCommand::badUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no device") << QStringList{"FILE"};
    QTest::newRow("no file") << QStringList{"--device", "/dev/null"};
    QTest::newRow("missing file") << QStringList{"/nonexistent/p.ncd", "--device", "/dev/null"};
    QTest::newRow("baud 0") << QStringList{"FILE", "--device", "/dev/null", "--baud", "0"};
    QTest::newRow("baud not a number")
        << QStringList{"FILE", "--device", "/dev/null", "--baud", "fast"};
    QTest::newRow("9 data bits") << QStringList{"FILE", "--device", "/dev/null", "--data", "9"};
    QTest::newRow("mark parity") << QStringList{"FILE", "--device", "/dev/null", "--parity",
                                                "mark"};
    QTest::newRow("3 stop bits") << QStringList{"FILE", "--device", "/dev/null", "--stop", "3"};
    QTest::newRow("unknown flow") << QStringList{"FILE", "--device", "/dev/null", "--flow", "dtr"};
    QTest::newRow("value missing") << QStringList{"FILE", "--device"};
    QTest::newRow("from line 0") << QStringList{"FILE", "--device", "/dev/null", "--from", "0"};
    QTest::newRow("from past the end")
        << QStringList{"FILE", "--device", "/dev/null", "--from", "3"};
    QTest::newRow("negative leader")
        << QStringList{"FILE", "--device", "/dev/null", "--leader", "-1"};
    QTest::newRow("unknown option") << QStringList{"FILE", "--device", "/dev/null", "--echo", "1"};
}

void tst_SendCommand::badUsage() {
    QFETCH(QStringList, args);
    SendCommand send("G00 X0\n");
    args.replaceInStrings(QRegularExpression("^FILE$"), send.file());
    QProcess process;
    process.start(QStringLiteral(DOVRELIN_CLI), QStringList{"send"} + args);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardError().count('\n'), 1);
}

void tst_SendCommand::portFailures_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("message");
    QTest::newRow("missing device") << "missing" << QStringList{} << 3 << Res::kStrPortOpenFailed;
    QTest::newRow("device held by a port")
        << "busy" << QStringList{} << 3 << Res::kStrPortOpenFailed;
    // A pseudo-terminal takes only 8 data bits.
    QTest::newRow("settings refused")
        << "pty" << QStringList{"--data", "7"} << 4 << Res::kStrPortSettingsFailed;
}

void tst_SendCommand::portFailures() {
    QFETCH(QString, machine);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(int, message);
    PseudoTerminal pty;
    QSerialPort holder(pty.devicePath());
    if (machine == "busy")
        QVERIFY(holder.open(QIODevice::WriteOnly));
    SendCommand send("G00 X0\n");
    const QString device = machine == "missing" ? "/dev/dovrelin-no-such-device" : pty.devicePath();
    send.start(QStringList{"--device", device} + options);
    const Run run = send.finish();

    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(reportsMessage(run.err, message), run.err.constData());
    QCOMPARE(pty.readAvailable(), QByteArray());
}

// Another Dovrelin process holding the device keeps a second send off it.
void tst_SendCommand::heldByAnotherSend() {
    PseudoTerminal pty;
    const QByteArray text = repeatedLines(200, 1000);
    SendCommand first(text);
    first.start({"--device", pty.devicePath()});
    QByteArray received = pty.readFirst(2000);
    QCOMPARE(received.size(), 2000);

    SendCommand second("G00 X0\n");
    second.start({"--device", pty.devicePath()});
    const Run refused = second.finish();
    QCOMPARE(refused.exitCode, 3);
    QVERIFY2(reportsMessage(refused.err, Res::kStrPortOpenFailed), refused.err.constData());

    received += pty.readUntil([&] { return !first.running(); });
    QCOMPARE(first.finish().exitCode, 0);
    QCOMPARE(received, onTheWire(text) + '\x1A');
}

void tst_SendCommand::stalledMachine() {
    PseudoTerminal pty;
    SendCommand send(repeatedLines(1000, 100)); // each write due within 1.1 s
    send.start({"--device", pty.devicePath()});
    QCOMPARE(pty.readFirst(10000).size(), 10000);
    const Run run = send.finish();

    QCOMPARE(run.exitCode, 5);
    QVERIFY2(reportsMessage(run.err, Res::kStrSendFailed), run.err.constData());
    QVERIFY(!pty.readAvailable().contains('\x1A'));
}

void tst_SendCommand::machineHoldsWithXoff_data() {
    QTest::addColumn<bool>("sendsXon"); // after holding for 3 s
    QTest::addColumn<QString>("xoffWait");
    // The fault: a hold of more than 120 ms ended the send as a write time-out.
    QTest::newRow("held for 3 s, then XON") << true << "60";
    QTest::newRow("never XON") << false << "1";
}

void tst_SendCommand::machineHoldsWithXoff() {
    QFETCH(bool, sendsXon);
    QFETCH(QString, xoffWait);
    constexpr char kXoff = 0x13;
    constexpr char kXon = 0x11;
    PseudoTerminal pty;
    const QByteArray text = repeatedLines(2000, 100); // far more than the device buffers
    SendCommand send(text);
    send.start({"--device", pty.devicePath(), "--flow", "xonxoff", "--xoff-wait", xoffWait});
    QByteArray received = pty.readFirst(1000);
    QVERIFY(pty.write(QByteArray(1, kXoff)));
    QElapsedTimer held;
    held.start();
    while (!held.hasExpired(3000) && send.running())
        received += pty.readFirst(1 << 20, 100); // what was under way when XOFF came
    if (!sendsXon) {
        const Run run = send.finish();
        QCOMPARE(run.exitCode, 5);
        QVERIFY2(reportsMessage(run.err, Res::kStrSendHeld), run.err.constData());
        QVERIFY(held.elapsed() >= 1000);
        QVERIFY(!(received + pty.readAvailable()).contains('\x1A'));
        return;
    }
    if (!send.running()) {
        const Run run = send.finish();
        QFAIL(qPrintable(
            QString("ended during the hold with %1: %2").arg(run.exitCode).arg(run.err)));
    }
    QVERIFY(received.size() < text.size());
    QVERIFY(pty.write(QByteArray(1, kXon)));
    received += pty.readUntil([&] { return !send.running(); });
    QCOMPARE(send.finish().exitCode, 0);
    QCOMPARE(received, onTheWire(text) + '\x1A');
}

void tst_SendCommand::ctrlCActsAsCancel() {
    PseudoTerminal pty;
    const QByteArray text = repeatedLines(100, 4000);
    SendCommand send(text);
    send.start({"--device", pty.devicePath()});
    QByteArray received;
    while (received.size() < 30000) {
        received += pty.readAvailable(512);
        QTest::qWait(1);
    }
    send.interrupt();
    received += pty.readUntil([&] { return !send.running(); });

    QCOMPARE(send.finish().exitCode, 130);
    QVERIFY(received.size() < text.size());
    QCOMPARE(received, onTheWire(text.left(received.size() - 1 - received.count('\n'))) + '\x1A');
}

QTEST_GUILESS_MAIN(tst_SendCommand)
#include "tst_SendCommand.moc"
