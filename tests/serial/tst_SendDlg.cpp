// The progress dialog sending a document to a pseudo-terminal.
#include "PortRecord.h"
#include "ProgramText.h"
#include "PseudoTerminal.h"
#include "document/CTarvikDoc.h"
#include "geometry/Projector.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/CSendDlg.h"
#include "support/MessageBoxWatcher.h"
#include "widgets/DialogTemplate.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

struct Document {
    explicit Document(const QByteArray& text, const ReadOptions& options = {})
        : program(CTarvikDoc::fromBytes(text.toStdString(), Projector::standard(), options)) {}
    std::unique_ptr<CTarvikDoc> program;
    CTarvikDoc& doc = *program;
};

// Reads from the machine until the dialog has closed itself.
QByteArray readWhileOpen(PseudoTerminal& pty, QDialog& dlg, int timeoutMs = 10000) {
    QByteArray received;
    const bool closed = QTest::qWaitFor(
        [&] {
            received += pty.readAvailable();
            return !dlg.isVisible();
        },
        timeoutMs);
    return closed ? received + pty.readAvailable() : QByteArray("still open");
}

} // namespace

class tst_SendDlg : public QObject {
    Q_OBJECT
private slots:
    void completeSendClosesItself_data();
    void completeSendClosesItself();
    void failureIsReported_data();
    void failureIsReported();
    void cancelEndsAfterTheLine_data();
    void cancelEndsAfterTheLine();
    void stuckWriteAtCancel();
    void dialogDestroyedMidSend();
};

void tst_SendDlg::completeSendClosesItself_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("standard");
    QTest::newRow("a line and an empty line") << QByteArray("G00 X0\n\n") << 2 << false;
    QTest::newRow("no lines") << QByteArray() << 0 << false;
    QTest::newRow("20,000 lines") << repeatedLines(20000, 30) << 20000 << false;
    // Read by the standard reader with ﾌﾞﾛｯｸﾃﾞﾘｰﾄ on, every stored line still
    // goes out as it was written: the marker, comments, the skipped line and
    // the one the reader cannot run.
    QTest::newRow("standard G-code")
        << QByteArray("\xEF\xBB\xBF%\n(ポケット)\ng0 x1 ; rapid\nG81 X10 Z-2 R1 F100\n/G1 X50\n"
                      "G1 X#1\n%\n")
        << 7 << true;
}

void tst_SendDlg::completeSendClosesItself() {
    QFETCH(QByteArray, text);
    QFETCH(int, lines);
    QFETCH(bool, standard);
    PseudoTerminal pty;
    Document program(text, standard ? ReadOptions{Dialect::Standard, true} : ReadOptions{});
    QCOMPARE(program.doc.m_path.moves.empty(), !standard);
    MessageBoxWatcher watcher;
    CSendDlg dlg(program.doc, QStringLiteral("pocket.ncd"), 1, recordFor(pty.devicePath()),
                 nullptr);
    QCOMPARE(findControl<QLabel>(&dlg, Res::kCtlSendTitle)->text(), QStringLiteral("pocket.ncd"));
    auto* bar = findControl<QProgressBar>(&dlg, Res::kCtlProgress);
    QCOMPARE(bar->maximum(), lines);
    QCOMPARE(bar->value(), 0);
    QSignalSpy finished(&dlg, &QDialog::finished);

    dlg.show();
    const QByteArray received = readWhileOpen(pty, dlg);

    QVERIFY(!dlg.isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(received, onTheWire(text) + '\x1A');
    QCOMPARE(bar->value(), lines);
    QVERIFY(watcher.texts().isEmpty());
}

void tst_SendDlg::failureIsReported_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("message");
    QTest::newRow("missing device") << "missing" << Res::kStrPortOpenFailed;
    QTest::newRow("device held by another port") << "busy" << Res::kStrPortOpenFailed;
    QTest::newRow("settings refused") << "refuses settings" << Res::kStrPortSettingsFailed;
    QTest::newRow("machine stops reading") << "stops reading" << Res::kStrSendFailed;
    QTest::newRow("machine hangs up") << "hangs up" << Res::kStrSendFailed;
    QTest::newRow("machine holds XOFF beyond the wait") << "holds XOFF" << Res::kStrSendHeld;
}

void tst_SendDlg::failureIsReported() {
    QFETCH(QString, machine);
    QFETCH(int, message);
    PseudoTerminal pty;
    QSerialPort holder(pty.devicePath());
    if (machine == "busy")
        QVERIFY(holder.open(QIODevice::WriteOnly));
    QByteArray record =
        recordFor(machine == "missing" ? "/dev/dovrelin-no-such-device" : pty.devicePath());
    if (machine == "refuses settings")
        record[8] = 9; // data bits
    if (machine == "holds XOFF")
        record[11] = char(PortSettings::Flow::XonXoff);
    Document program(repeatedLines(1000, 100)); // 102 KB, each write due within 1.1 s
    MessageBoxWatcher watcher;
    CSendDlg dlg(program.doc, QStringLiteral("pocket.ncd"), 0, record, nullptr);
    dlg.setXoffWait(std::chrono::seconds(1));

    dlg.show();
    if (machine == "stops reading" || machine == "hangs up" || machine == "holds XOFF")
        QCOMPARE(pty.readFirst(10000).size(), 10000);
    if (machine == "holds XOFF")
        QVERIFY(pty.write("\x13"));
    if (machine == "hangs up")
        pty.closeMaster();

    QVERIFY2(watcher.waitForText(loadString(message)), qPrintable(watcher.texts().join(" | ")));
    QVERIFY(QTest::qWaitFor([&] { return !dlg.isVisible(); }));
    QCOMPARE(watcher.texts().size(), 1);
    QVERIFY(!pty.readAvailable().contains('\x1A'));
}

void tst_SendDlg::cancelEndsAfterTheLine_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void tst_SendDlg::cancelEndsAfterTheLine() {
    QFETCH(QString, how);
    PseudoTerminal pty;
    const QByteArray text = repeatedLines(50, 4000);
    Document program(text);
    MessageBoxWatcher watcher;
    CSendDlg dlg(program.doc, QStringLiteral("pocket.ncd"), 0, recordFor(pty.devicePath()),
                 nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A slow machine, so that the cancel comes while a line is under way.
    QByteArray received;
    while (received.size() < 30000) {
        received += pty.readAvailable(512);
        QTest::qWait(1);
    }
    if (how == "button")
        QTest::mouseClick(findControl<QPushButton>(&dlg, Res::kIdCancel), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(&dlg, Qt::Key_Escape);
    else
        dlg.close();
    received += readWhileOpen(pty, dlg, SerialSender::kCancelWait.count());

    QVERIFY(!dlg.isVisible());
    QVERIFY(received.endsWith("\r\n\x1A"));
    QVERIFY(received.size() < text.size());
    QCOMPARE(received, onTheWire(text.left(received.size() - 1 - received.count('\n'))) + '\x1A');
    QVERIFY(watcher.texts().isEmpty());
}

void tst_SendDlg::stuckWriteAtCancel() {
    PseudoTerminal pty;
    Document program(QByteArray(300000, 'X') + "\nG00 X0\n");
    MessageBoxWatcher watcher;
    CSendDlg dlg(program.doc, QStringLiteral("pocket.ncd"), 0, recordFor(pty.devicePath()),
                 nullptr);
    const std::chrono::milliseconds cancelWait{500};
    dlg.setCancelWait(cancelWait);
    dlg.show();
    QCOMPARE(pty.readFirst(4000).size(), 4000);
    QTest::mouseClick(findControl<QPushButton>(&dlg, Res::kIdCancel), Qt::LeftButton);
    QTest::qWait(200);
    QVERIFY(dlg.isVisible()); // still waiting for the line

    QVERIFY(watcher.waitForText(loadString(Res::kStrSendTerminated), cancelWait.count() + 3000));
    QVERIFY(QTest::qWaitFor([&] { return !dlg.isVisible(); }));
    QSerialPort again(pty.devicePath());
    QVERIFY2(again.open(QIODevice::WriteOnly), qPrintable(again.errorString()));
    QVERIFY(!pty.readAvailable().contains('\x1A'));
}

// The viewer ending while a write is stalled must neither hang nor leave the
// worker running, and the port must be free again.
void tst_SendDlg::dialogDestroyedMidSend() {
    PseudoTerminal pty;
    Document program(QByteArray(300000, 'X') + "\n");
    auto dlg = std::make_unique<CSendDlg>(program.doc, QStringLiteral("pocket.ncd"), 0,
                                          recordFor(pty.devicePath()), nullptr);
    dlg->show();
    QCOMPARE(pty.readFirst(4000).size(), 4000);
    dlg.reset();

    QSerialPort again(pty.devicePath());
    QVERIFY2(again.open(QIODevice::WriteOnly), qPrintable(again.errorString()));
}

QTEST_MAIN(tst_SendDlg)
#include "tst_SendDlg.moc"
