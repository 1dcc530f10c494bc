// The receiver against a pseudo-terminal standing for a control that punches a program out.
#include "../support/ByteLiteral.h"
#include "EiaPunch.h"
#include "ProgramText.h"
#include "PseudoTerminal.h"
#include "serial/SerialReceiver.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <memory>

Q_DECLARE_METATYPE(ReceiveOutcome)

namespace {

PortSettings plainSettings(PortSettings::Flow flow = PortSettings::Flow::None) {
    PortSettings settings;
    settings.m_nBaudRate = 115200;
    settings.m_nFlow = static_cast<std::uint8_t>(flow);
    return settings;
}

// One reception on its own thread, as the receive dialog runs it.
class ReceiveRun {
public:
    explicit ReceiveRun(const QString& device,
                        std::optional<PortSettings> settings = plainSettings(),
                        std::chrono::milliseconds idle = std::chrono::milliseconds(3000),
                        std::optional<std::chrono::milliseconds> wait = std::nullopt) {
        m_receiver.setIdleTime(idle);
        m_receiver.setFirstByteWait(wait);
        m_pThread.reset(QThread::create(
            [this, device, settings] { m_outcome = m_receiver.run(device, settings); }));
        m_pThread->start();
    }
    ~ReceiveRun() {
        m_receiver.cancel();
        m_pThread->wait();
    }
    bool finished() const { return m_pThread->isFinished(); }
    ReceiveOutcome outcome() {
        QElapsedTimer timer;
        timer.start();
        while (!m_pThread->isFinished() && !timer.hasExpired(20000))
            QTest::qWait(5);
        m_pThread->wait();
        return m_outcome;
    }
    QByteArray program() { return QByteArray::fromStdString(m_receiver.takeProgram()); }
    // Waits until the receiver has taken count bytes.
    bool waitForBytes(std::size_t count) {
        return QTest::qWaitFor([&] { return m_receiver.progress().bytes >= count; }, 10000);
    }

    SerialReceiver m_receiver;

private:
    std::unique_ptr<QThread> m_pThread;
    ReceiveOutcome m_outcome = ReceiveOutcome::Stopped;
};

// The receiver has opened the device and set it up once the line settings show it.
bool waitForOpen(PseudoTerminal& pty) {
    return QTest::qWaitFor([&] { return (pty.settings().c_iflag & PARMRK) != 0; }, 10000);
}

} // namespace

class tst_SerialReceiver : public QObject {
    Q_OBJECT
private slots:
    void receivesTheTape_data();
    void receivesTheTape();
    void fullSpeedLosesNoByte();
    void idleEnd();
    void stopAndCancel_data();
    void stopAndCancel();
    void deviceGoesAway();
    void nothingCame();
    void portFailures_data();
    void portFailures();
    void softwareFlowControl();
};

void tst_SerialReceiver::receivesTheTape_data() {
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QByteArray>("program");
    const QByteArray leader(30, '\0');
    const QByteArray iso = "%\r\nO0100 (RECEIVED)\r\nG00 X1.5 Y-2.\r\nM30\r\n%";
    QTest::newRow("ISO with leader, DC2 and DC4") << leader + "\x12" + iso + "\x14" + leader << iso;
    QTest::newRow("FF in a comment comes through the driver's marking")
        << QByteArray("O1 (\xFF)\n%") << QByteArray("O1 (\xFF)\n%");
    QTest::newRow("EIA converted") << leader + inEia("%\nO0100 (A)\nG01 X-1.5\nM30\n%") + leader
                                   << QByteArray("%\nO0100 (A)\nG01 X-1.5\nM30\n%");
}

void tst_SerialReceiver::receivesTheTape() {
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, program);
    PseudoTerminal pty;
    ReceiveRun run(pty.devicePath());
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write(wire));
    QCOMPARE(run.outcome(), ReceiveOutcome::TapeEnd);
    QVERIFY(run.m_receiver.marksErrors());
    QCOMPARE(run.program(), program);
}

// A pseudo-terminal takes bytes far faster than 115,200 baud: none may be lost.
void tst_SerialReceiver::fullSpeedLosesNoByte() {
    PseudoTerminal pty;
    ReceiveRun run(pty.devicePath());
    QVERIFY(waitForOpen(pty));
    const QByteArray program = "%\n" + repeatedLines(40000, 50) + "%";
    QVERIFY(pty.write(program));
    QCOMPARE(run.outcome(), ReceiveOutcome::TapeEnd);
    const QByteArray received = run.program();
    QCOMPARE(received.size(), program.size());
    QVERIFY(received == program);
}

void tst_SerialReceiver::idleEnd() {
    PseudoTerminal pty;
    ReceiveRun run(pty.devicePath(), plainSettings(), std::chrono::milliseconds(300));
    QVERIFY(waitForOpen(pty));
    QTest::qWait(500); // no idle end before the first byte
    QVERIFY(!run.finished());
    QElapsedTimer quiet;
    QVERIFY(pty.write(bytes("O1\nM30\n\0\0")));
    quiet.start();
    QCOMPARE(run.outcome(), ReceiveOutcome::Idle);
    QVERIFY(quiet.elapsed() >= 250);
    QCOMPARE(run.program(), QByteArray("O1\nM30\n"));
}

void tst_SerialReceiver::stopAndCancel_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<ReceiveOutcome>("outcome");
    QTest::newRow("stop keeps what came") << false << ReceiveOutcome::Stopped;
    QTest::newRow("cancel") << true << ReceiveOutcome::Cancelled;
}

void tst_SerialReceiver::stopAndCancel() {
    QFETCH(bool, cancel);
    QFETCH(ReceiveOutcome, outcome);
    PseudoTerminal pty;
    ReceiveRun run(pty.devicePath());
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write("%\nO1\nG00"));
    QVERIFY(run.waitForBytes(8));
    QCOMPARE(run.m_receiver.progress().lines, std::size_t(2));
    QCOMPARE(run.m_receiver.progress().lastLine, std::string("O1"));
    if (cancel)
        run.m_receiver.cancel();
    else
        run.m_receiver.stop();
    QCOMPARE(run.outcome(), outcome);
    QCOMPARE(run.program(), QByteArray("%\nO1\nG00"));
}

void tst_SerialReceiver::deviceGoesAway() {
    PseudoTerminal pty;
    ReceiveRun run(pty.devicePath());
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write("%\nO1\nG01 X1\n"));
    QVERIFY(run.waitForBytes(12));
    pty.closeMaster();
    QCOMPARE(run.outcome(), ReceiveOutcome::DeviceFailed);
    QVERIFY(!run.m_receiver.reason().isEmpty());
    QCOMPARE(run.program(), QByteArray("%\nO1\nG01 X1\n"));
}

void tst_SerialReceiver::nothingCame() {
    PseudoTerminal pty;
    QElapsedTimer timer;
    timer.start();
    ReceiveRun run(pty.devicePath(), plainSettings(), std::chrono::milliseconds(100),
                   std::chrono::milliseconds(400));
    QCOMPARE(run.outcome(), ReceiveOutcome::NothingCame);
    QVERIFY(timer.elapsed() >= 400);
    QCOMPARE(run.program(), QByteArray());
}

void tst_SerialReceiver::portFailures_data() {
    QTest::addColumn<bool>("configured");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<ReceiveOutcome>("outcome");
    QTest::newRow("missing device") << true << true << ReceiveOutcome::OpenFailed;
    QTest::newRow("never configured") << false << false << ReceiveOutcome::SettingsRefused;
}

void tst_SerialReceiver::portFailures() {
    QFETCH(bool, configured);
    QFETCH(bool, missing);
    QFETCH(ReceiveOutcome, outcome);
    PseudoTerminal pty;
    ReceiveRun run(missing ? QStringLiteral("/dev/nonexistent-tty") : pty.devicePath(),
                   configured ? std::optional(plainSettings()) : std::nullopt);
    QCOMPARE(run.outcome(), outcome);
    QVERIFY(!run.m_receiver.reason().isEmpty());
}

// With XON/XOFF the driver may pause the machine when its buffer fills
// (IXOFF), and the machine's own DC1/DC3 never reach the program.
void tst_SerialReceiver::softwareFlowControl() {
    PseudoTerminal pty;
    ReceiveRun run(pty.devicePath(), plainSettings(PortSettings::Flow::XonXoff));
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.settings().c_iflag & IXOFF);
    QVERIFY(pty.write("%\nO1\x13\nG00\x11\nM30\n%"));
    QCOMPARE(run.outcome(), ReceiveOutcome::TapeEnd);
    QCOMPARE(run.program(), QByteArray("%\nO1\nG00\nM30\n%"));
}

QTEST_MAIN(tst_SerialReceiver)
#include "tst_SerialReceiver.moc"
