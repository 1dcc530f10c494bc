// The receive dialog taking a program from a pseudo-terminal standing for the control.
#include "EiaPunch.h"
#include "PortRecord.h"
#include "PseudoTerminal.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "serial/CReceiveDlg.h"
#include "serial/PortSettingsStore.h"
#include "support/ByteLiteral.h"
#include "support/MessageBoxWatcher.h"
#include "widgets/DialogTemplate.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A receive dialog on the machine's port with a settings file of its own.
struct Reception {
    explicit Reception(const QString& device, const QByteArray& record = {})
        : settings(dir.filePath("Dovrelin.ini"), QSettings::IniFormat), ports(settings),
          dlg(0, record.isNull() ? recordFor(device) : record, ports, nullptr) {
        dlg.show();
    }
    QString text(int id) { return findControl<QLabel>(&dlg, id)->text(); }
    void click(int id) { QTest::mouseClick(findControl<QPushButton>(&dlg, id), Qt::LeftButton); }
    bool closes(int timeoutMs = 10000) {
        return QTest::qWaitFor([&] { return !dlg.isVisible(); }, timeoutMs);
    }
    QTemporaryDir dir;
    QSettings settings;
    PortSettingsStore ports;
    CReceiveDlg dlg;
};

bool waitForOpen(PseudoTerminal& pty) {
    return QTest::qWaitFor([&] { return (pty.settings().c_iflag & PARMRK) != 0; }, 10000);
}

} // namespace

class tst_ReceiveDlg : public QObject {
    Q_OBJECT
private slots:
    void showsTheFiguresThenEndsAtTheTapeEnd();
    void bytesWithErrorsAreCounted();
    void endAndCancel_data();
    void endAndCancel();
    void idleTimeFromTheField();
    void deviceGoesAway();
    void portCannotBeOpened();
};

void tst_ReceiveDlg::showsTheFiguresThenEndsAtTheTapeEnd() {
    PseudoTerminal pty;
    Reception reception(pty.devicePath());
    QCOMPARE(reception.dlg.windowTitle(), QStringLiteral("ｼﾘｱﾙ受信"));
    QCOMPARE(reception.text(Res::kCtlReceiveState), QStringLiteral("受信待ち..."));
    QVERIFY(waitForOpen(pty));

    // A Shift-JIS comment, as a Japanese control punches it.
    QVERIFY(pty.write(bytes("\0\0\x12%\nO0100 (\xCE\xDF\xB9\xAF\xC4)\nG00 X")));
    QTRY_COMPARE(reception.text(Res::kCtlReceiveState), QStringLiteral("受信中..."));
    QTRY_COMPARE(reception.text(Res::kCtlReceiveFigures),
                 QStringLiteral("21 ﾊﾞｲﾄ  2 行  経過 0:00:00"));
    QCOMPARE(reception.text(Res::kCtlReceiveLastLine), QStringLiteral("O0100 (ﾎﾟｹｯﾄ)"));
    QCOMPARE(reception.text(Res::kCtlReceiveErrors), QString());

    QVERIFY(pty.write(bytes("1.\nM30\n%\x14\0\0")));
    QVERIFY(reception.closes());
    QCOMPARE(reception.dlg.result(), int(QDialog::Accepted));
    QCOMPARE(reception.dlg.takeProgram(),
             std::optional<std::string>("%\nO0100 (\xCE\xDF\xB9\xAF\xC4)\nG00 X1.\nM30\n%"));
}

// An EIA tape with a code EIA does not have: kept as "?", counted, its line named.
void tst_ReceiveDlg::bytesWithErrorsAreCounted() {
    PseudoTerminal pty;
    Reception reception(pty.devicePath());
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write(inEia("%\nO1\nG0") + '\x03' + inEia("X1\n") + '\x03' + inEia("\n")));
    QTRY_COMPARE(reception.text(Res::kCtlReceiveErrors),
                 QStringLiteral("ｴﾗｰ 2 ﾊﾞｲﾄ (最初は 3 行目)"));
    reception.click(Res::kIdOk);
    QVERIFY(reception.closes());
    QCOMPARE(reception.dlg.takeProgram(), std::optional<std::string>("%\nO1\nG0?X1\n?\n"));
}

void tst_ReceiveDlg::endAndCancel_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("kept");
    QTest::newRow("終了 keeps what came") << int(Res::kIdOk) << true;
    QTest::newRow("ｷｬﾝｾﾙ discards it") << int(Res::kIdCancel) << false;
}

void tst_ReceiveDlg::endAndCancel() {
    QFETCH(int, button);
    QFETCH(bool, kept);
    PseudoTerminal pty;
    Reception reception(pty.devicePath());
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write("%\nO1\nG0"));
    QTRY_COMPARE(reception.text(Res::kCtlReceiveState), QStringLiteral("受信中..."));
    reception.click(button);
    QVERIFY(reception.closes());
    QCOMPARE(reception.dlg.takeProgram(),
             kept ? std::optional<std::string>("%\nO1\nG0") : std::nullopt);
}

void tst_ReceiveDlg::idleTimeFromTheField() {
    PseudoTerminal pty;
    Reception reception(pty.devicePath());
    auto* idle = findControl<QLineEdit>(&reception.dlg, Res::kCtlReceiveIdle);
    QCOMPARE(idle->text(), QStringLiteral("5"));
    idle->selectAll();
    QTest::keyClicks(idle, "1");
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write("O1\nM30\n"));
    QElapsedTimer quiet;
    quiet.start();
    QVERIFY(reception.closes());
    QVERIFY(quiet.elapsed() >= 900 && quiet.elapsed() < 4000);
    QCOMPARE(reception.dlg.takeProgram(), std::optional<std::string>("O1\nM30\n"));
    QSettings stored(reception.dir.filePath("Dovrelin.ini"), QSettings::IniFormat);
    QCOMPARE(stored.value("Settings/ReceiveIdle").toInt(), 1);
}

void tst_ReceiveDlg::deviceGoesAway() {
    PseudoTerminal pty;
    Reception reception(pty.devicePath());
    QVERIFY(waitForOpen(pty));
    QVERIFY(pty.write("%\nO1\nG01 X1\n"));
    QTRY_COMPARE(reception.text(Res::kCtlReceiveState), QStringLiteral("受信中..."));
    MessageBoxWatcher watcher;
    pty.closeMaster();
    QVERIFY(watcher.waitForCount(1, 10000));
    QVERIFY(watcher.texts().first().startsWith(loadString(Res::kStrReceiveFailed) + '\n'));
    QVERIFY(reception.closes());
    QCOMPARE(reception.dlg.takeProgram(), std::optional<std::string>("%\nO1\nG01 X1\n"));
}

void tst_ReceiveDlg::portCannotBeOpened() {
    MessageBoxWatcher watcher;
    Reception reception("/dev/dovrelin-no-such-device");
    QVERIFY(watcher.waitForText(loadString(Res::kStrPortOpenFailed), 10000));
    QVERIFY(reception.closes());
    QCOMPARE(reception.dlg.result(), int(QDialog::Rejected));
    QCOMPARE(reception.dlg.takeProgram(), std::nullopt);
}

QTEST_MAIN(tst_ReceiveDlg)
#include "tst_ReceiveDlg.moc"
