// Port choice, port settings and what the send command stores.
#include "PseudoTerminal.h"
#include "document/CTarvikDoc.h"
#include "geometry/Projector.h"
#include "res/ResourceIds.h"
#include "serial/CPortDlg.h"
#include "serial/PortSettingsDialog.h"
#include "serial/PortSettingsStore.h"
#include "serial/SerialSend.h"
#include "support/DialogScript.h"
#include "support/MessageBoxWatcher.h"
#include "widgets/DialogTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <memory>

namespace {

void click(QWidget* dialog, int id) {
    auto* button = findControl<QAbstractButton>(dialog, id);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void typeInto(QComboBox* field, const QString& text) {
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(field->lineEdit(), text);
}

void typeInto(QSpinBox* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

PortSettings settingsOn(const QString& device) {
    PortSettings settings;
    settings.m_strDevice = device;
    return settings;
}

QString key(const char* name) {
    return QStringLiteral("Settings/") + QLatin1String(name);
}

} // namespace

class tst_PortDlg : public QObject {
    Q_OBJECT
private slots:
    void storingRules_data();
    void storingRules();
    void sendFromALine_data();
    void sendFromALine();
    void neverConfiguredStartsFromDefaults();
    void settingsDialogEditsTheRecord();
    void baudRateMustBePositive();
};

// Each visit is a run of the send command: its actions on the port dialog,
// "1".."4" select that port, "s<baud>" confirms the selected port's settings
// with that baud rate, "w<seconds>" with that XOFF wait, "x" cancels them,
// "ok" or "cancel" ends the dialog.
void tst_PortDlg::storingRules_data() {
    QTest::addColumn<int>("startPort");
    QTest::addColumn<QList<QStringList>>("visits");
    QTest::addColumn<QStringList>("storedKeys");
    QTest::addColumn<int>("storedPort"); // -1: "COM" not written
    QTest::addColumn<int>("sentTo");     // -1: nothing sent
    QTest::addColumn<QList<int>>("baudInMemory");

    const QList<int> untouched = {9600, 9600, 9600, 9600};
    QTest::newRow("port changed") << 0 << QList<QStringList>{{"3", "ok"}} << QStringList{key("COM")}
                                  << 2 << 2 << untouched;
    QTest::newRow("nothing changed")
        << 1 << QList<QStringList>{{"ok"}} << QStringList{} << -1 << 1 << untouched;
    QTest::newRow("cancelled") << 0 << QList<QStringList>{{"4", "cancel"}} << QStringList{} << -1
                               << -1 << untouched;
    QTest::newRow("settings confirmed on two ports")
        << 0 << QList<QStringList>{{"2", "s19200", "4", "s38400", "ok"}}
        << QStringList{key("COM"), key("COM2DCB"), key("COM4DCB")} << 3 << 3
        << QList<int>{9600, 19200, 9600, 38400};
    QTest::newRow("settings dialog cancelled")
        << 0 << QList<QStringList>{{"s4800", "x", "ok"}} << QStringList{key("COM1DCB")} << -1 << 0
        << QList<int>{4800, 9600, 9600, 9600};
    QTest::newRow("confirmed, then the port dialog cancelled, then OK")
        << 0 << QList<QStringList>{{"2", "s19200", "cancel"}, {"2", "ok"}}
        << QStringList{key("COM")} << 1 << 1 << QList<int>{9600, 19200, 9600, 9600};
    QTest::newRow("XOFF wait confirmed")
        << 0 << QList<QStringList>{{"w5", "ok"}} << QStringList{key("COM1DCB"), key("XoffWait")}
        << -1 << 0 << untouched;
    QTest::newRow("XOFF wait confirmed, then the port dialog cancelled")
        << 0 << QList<QStringList>{{"w5", "cancel"}} << QStringList{} << -1 << -1 << untouched;
}

void tst_PortDlg::storingRules() {
    QFETCH(int, startPort);
    QFETCH(QList<QStringList>, visits);
    QFETCH(QStringList, storedKeys);
    QFETCH(int, storedPort);
    QFETCH(int, sentTo);
    QFETCH(QList<int>, baudInMemory);

    QTemporaryDir dir;
    QSettings settings(dir.filePath("Dovrelin.ini"), QSettings::IniFormat);
    PortSettingsStore ports(settings);
    std::array<std::unique_ptr<PseudoTerminal>, 4> machines;
    std::array<QByteArray, 4>& dcbPort = ports.m_dcbPort;
    for (int i = 0; i < 4; ++i) {
        machines[i] = std::make_unique<PseudoTerminal>();
        dcbPort[i] = settingsOn(machines[i]->devicePath()).toRecord();
    }
    CTarvikDoc doc; // no lines: a send is the end byte alone
    const int& nPort = ports.m_nPort;
    ports.m_nPort = startPort;

    for (const QStringList& visit : visits) {
        DialogScript script;
        for (const QString& action : visit) {
            if (action == "ok" || action == "cancel") {
                script.when<CPortDlg>([action](CPortDlg* dlg) {
                    click(dlg, action == "ok" ? Res::kIdOk : Res::kIdCancel);
                });
            } else if (action.startsWith('s')) {
                script.when<CPortDlg>([](CPortDlg* dlg) { click(dlg, Res::kCtlPortSettings); });
                script.when<PortSettingsDialog>([action](PortSettingsDialog* dlg) {
                    typeInto(findControl<QComboBox>(dlg, Res::kCtlPortBaudRate), action.mid(1));
                    click(dlg, Res::kIdOk);
                });
            } else if (action.startsWith('w')) {
                script.when<CPortDlg>([](CPortDlg* dlg) { click(dlg, Res::kCtlPortSettings); });
                script.when<PortSettingsDialog>([action](PortSettingsDialog* dlg) {
                    typeInto(findControl<QSpinBox>(dlg, Res::kCtlPortXoffWait), action.mid(1));
                    click(dlg, Res::kIdOk);
                });
            } else if (action == "x") {
                script.when<CPortDlg>([](CPortDlg* dlg) { click(dlg, Res::kCtlPortSettings); });
                script.when<PortSettingsDialog>([](PortSettingsDialog* dlg) {
                    typeInto(findControl<QComboBox>(dlg, Res::kCtlPortBaudRate), "300");
                    click(dlg, Res::kIdCancel);
                });
            } else {
                script.when<CPortDlg>(
                    [action](CPortDlg* dlg) { click(dlg, Res::kCtlCom1 + action.toInt() - 1); });
            }
        }
        script.start();
        OnFileSerialSend(doc, QStringLiteral("pocket.ncd"), ports, nullptr);
        QVERIFY(script.done());
    }

    QSettings stored(dir.filePath("Dovrelin.ini"), QSettings::IniFormat);
    QStringList keys = stored.allKeys();
    keys.sort();
    storedKeys.sort();
    QCOMPARE(keys, storedKeys);
    if (storedPort >= 0)
        QCOMPARE(stored.value(key("COM")).toInt(), storedPort);
    for (const QString& dcbKey : storedKeys) {
        if (dcbKey.endsWith("DCB")) {
            const int port = dcbKey.at(dcbKey.size() - 4).digitValue() - 1;
            QCOMPARE(stored.value(dcbKey).toByteArray(), dcbPort[port]);
        }
    }
    if (storedKeys.contains(key("XoffWait")))
        QCOMPARE(stored.value(key("XoffWait")).toInt(), ports.m_xoffWaitSeconds);
    QCOMPARE(nPort, storedPort >= 0 ? storedPort : startPort);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(int(PortSettings::fromRecord(dcbPort[i])->m_nBaudRate), baudInMemory[i]);
        QCOMPARE(machines[i]->readAvailable(), QByteArray(i == sentTo ? "\x1A" : ""));
    }
}

// "start:N" and "leader:N" type into the send's fields, "ok" presses OK,
// "yes"/"no" answer the question about the start line, "range" closes the
// field's range message, "cancel" ends.
void tst_PortDlg::sendFromALine_data() {
    QTest::addColumn<int>("offeredLine");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QByteArray>("wire");
    const QByteArray nuls(2, '\0');
    QTest::newRow("from a tool change, two NULs")
        << 1 << QStringList{"start:4", "leader:2", "ok"}
        << nuls + "%\r\nO5\r\nT2 M6\r\nG01 X1\r\nM30\r\n%\r\n\x1A" + nuls;
    QTest::newRow("the list's line offered")
        << 5 << QStringList{"ok", "yes"} << QByteArray("%\r\nO5\r\nG01 X1\r\nM30\r\n%\r\n\x1A");
    QTest::newRow("from a plain move, refused, then cancelled")
        << 1 << QStringList{"start:3", "ok", "no", "cancel"} << QByteArray();
    QTest::newRow("past the last line refused, then corrected")
        << 1 << QStringList{"start:8", "ok", "range", "start:1", "ok"}
        << QByteArray("%\r\nO5\r\nG00 X0\r\nT2 M6\r\nG01 X1\r\nM30\r\n%\r\n\x1A");
}

void tst_PortDlg::sendFromALine() {
    QFETCH(int, offeredLine);
    QFETCH(QStringList, actions);
    QFETCH(QByteArray, wire);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("Dovrelin.ini"), QSettings::IniFormat);
    PortSettingsStore ports(settings);
    PseudoTerminal machine;
    PortSettings onMachine = settingsOn(machine.devicePath());
    onMachine.m_nBaudRate = 115200;
    ports.m_dcbPort[0] = onMachine.toRecord();
    const auto doc =
        CTarvikDoc::fromBytes("%\nO5\nG00 X0\nT2 M6\nG01 X1\nM30\n%\n", Projector::standard());

    DialogScript script;
    for (const QString& action : actions) {
        if (action.startsWith("start:") || action.startsWith("leader:")) {
            const int id = action.startsWith("start:") ? Res::kCtlStartLine : Res::kCtlLeader;
            script.when<CPortDlg>([action, id](CPortDlg* dlg) {
                auto* field = findControl<QLineEdit>(dlg, id);
                field->selectAll();
                QTest::keyClicks(field, action.section(':', 1));
            });
        } else if (action == "yes" || action == "no" || action == "range") {
            script.when<QMessageBox>([action](QMessageBox* box) {
                if (action == "range") {
                    QCOMPARE(box->text(), QStringLiteral("1 から 7 迄の整数を入力してください。"));
                    box->button(QMessageBox::Ok)->click();
                    return;
                }
                box->button(action == "yes" ? QMessageBox::Yes : QMessageBox::No)->click();
            });
        } else {
            script.when<CPortDlg>([action](CPortDlg* dlg) {
                click(dlg, action == "ok" ? Res::kIdOk : Res::kIdCancel);
            });
        }
    }
    script.start();
    OnFileSerialSend(*doc, QStringLiteral("p.nc"), ports, nullptr, size_t(offeredLine));
    QVERIFY(script.done());
    QCOMPARE(machine.readAvailable(), wire);
}

void tst_PortDlg::neverConfiguredStartsFromDefaults() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("Dovrelin.ini"), QSettings::IniFormat);
    PortSettingsStore ports(settings);
    ports.m_nPort = 2;
    ports.m_dcbPort = {QByteArray(96, '\0'), QByteArray(), QByteArray(28, '\0'), QByteArray()};
    const std::array<QByteArray, 4>& dcbPort = ports.m_dcbPort;
    CPortDlg dlg(ports, nullptr);
    dlg.show();
    QVERIFY(findControl<QRadioButton>(&dlg, Res::kCtlCom3)->isChecked());
    QTest::mouseClick(findControl<QRadioButton>(&dlg, Res::kCtlCom2), Qt::LeftButton);

    QStringList shown;
    DialogScript script;
    script.when<PortSettingsDialog>([&](PortSettingsDialog* settingsDlg) {
        for (int id : {Res::kCtlPortDevice, Res::kCtlPortBaudRate, Res::kCtlPortDataBits,
                       Res::kCtlPortParity, Res::kCtlPortStopBits, Res::kCtlPortFlow})
            shown << findControl<QComboBox>(settingsDlg, id)->currentText();
        click(settingsDlg, Res::kIdCancel);
    });
    script.start();
    click(&dlg, Res::kCtlPortSettings);

    QVERIFY(script.done());
    QCOMPARE(shown, (QStringList{"/dev/ttyS1", "9600", "8", "なし", "1", "なし"}));
    QCOMPARE(dcbPort[1], QByteArray()); // untouched until confirmed
    QCOMPARE(dlg.m_bChanged, (std::array<bool, 4>{}));
}

void tst_PortDlg::settingsDialogEditsTheRecord() {
    PortSettings start = settingsOn("/dev/ttyUSB0");
    start.m_nFlow = uint8_t(PortSettings::Flow::RtsCts);
    PortSettingsDialog dlg(QStringLiteral("COM2"), 1, start, 60, nullptr);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("COM2 のﾌﾟﾛﾊﾟﾃｨ"));
    QCOMPARE(findControl<QComboBox>(&dlg, Res::kCtlPortFlow)->currentText(),
             QStringLiteral("ﾊｰﾄﾞｳｪｱ (RTS/CTS)"));

    typeInto(findControl<QComboBox>(&dlg, Res::kCtlPortDevice), "/dev/ttyACM0");
    typeInto(findControl<QComboBox>(&dlg, Res::kCtlPortBaudRate), "57600");
    QTest::keyClick(findControl<QComboBox>(&dlg, Res::kCtlPortDataBits), Qt::Key_Up);  // 7
    QTest::keyClick(findControl<QComboBox>(&dlg, Res::kCtlPortParity), Qt::Key_Down);  // odd
    QTest::keyClick(findControl<QComboBox>(&dlg, Res::kCtlPortParity), Qt::Key_Down);  // even
    QTest::keyClick(findControl<QComboBox>(&dlg, Res::kCtlPortStopBits), Qt::Key_End); // 2
    QTest::keyClick(findControl<QComboBox>(&dlg, Res::kCtlPortFlow), Qt::Key_Down);    // XON/XOFF
    QCOMPARE(findControl<QSpinBox>(&dlg, Res::kCtlPortXoffWait)->text(), QStringLiteral("60 秒"));
    typeInto(findControl<QSpinBox>(&dlg, Res::kCtlPortXoffWait), "5");
    // The path field holds at most 80 bytes of UTF-8: typing stops there.
    QLineEdit* path = findControl<QComboBox>(&dlg, Res::kCtlPortDevice)->lineEdit();
    for (int i = 0; i < 30; ++i) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x3042)));
        QApplication::sendEvent(path, &press);
    }
    click(&dlg, Res::kIdOk);

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    PortSettings expected;
    expected.m_strDevice = "/dev/ttyACM0" + QString(22, QChar(0x3042)); // 12 + 22 * 3 bytes
    expected.m_nBaudRate = 57600;
    expected.m_nDataBits = 7;
    expected.m_nParity = uint8_t(PortSettings::Parity::Even);
    expected.m_nStopBits = 2;
    expected.m_nFlow = uint8_t(PortSettings::Flow::XonXoff);
    QCOMPARE(dlg.settings().toRecord(), expected.toRecord());
    QCOMPARE(dlg.xoffWaitSeconds(), 5);
}

void tst_PortDlg::baudRateMustBePositive() {
    PortSettingsDialog dlg(QStringLiteral("COM1"), 0, PortSettings(), 60, nullptr);
    dlg.show();
    auto* baud = findControl<QComboBox>(&dlg, Res::kCtlPortBaudRate);
    typeInto(baud, "");
    MessageBoxWatcher watcher;
    click(&dlg, Res::kIdOk);
    QVERIFY(watcher.waitForText(QStringLiteral("正の整数を入力してください。")));
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.focusWidget() == baud || dlg.focusWidget() == baud->lineEdit());
}

QTEST_MAIN(tst_PortDlg)
#include "tst_PortDlg.moc"
