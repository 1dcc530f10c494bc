// The serial commands in the viewer: receiving a program, saving it, closing it
// unsaved, and sending from the list window's selected line.
#include "AppFixture.h"
#include "support/ByteLiteral.h"

#include "../serial/PortRecord.h"
#include "../serial/PseudoTerminal.h"
#include "app/CChildFrame.h"
#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "serial/CPortDlg.h"
#include "serial/CReceiveDlg.h"
#include "support/DialogScript.h"
#include "widgets/DialogTemplate.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QByteArray kReceived = "%\r\nO0100 (RECEIVED)\r\nG00 X1. Y2.\r\nG01 X5. F100\r\nM30\r\n%";

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void click(QWidget* dialog, int id) {
    QTest::mouseClick(findControl<QAbstractButton>(dialog, id), Qt::LeftButton);
}

// Names the file in the Save As dialog and presses its Save button.
void chooseFile(DialogScript& script, const QString& path) {
    script.when<QFileDialog>([path](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(name && buttons);
        // The dialog puts its preselected name back once its folder has been
        // read, from the event loop: name the file and press Save at once,
        // as typing it in and pressing Save does.
        // A file selected in the list is taken before the name typed.
        for (auto* view : dialog->findChildren<QAbstractItemView*>())
            view->clearSelection();
        name->setText(path);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
}

void answer(DialogScript& script, QMessageBox::StandardButton button, QString* question) {
    script.when<QMessageBox>([button, question](QMessageBox* box) {
        *question = box->text();
        box->button(button)->click();
    });
}

QString recentEntry(CTarvikApp& app) {
    const auto& entries = app.docManager().recentFiles().entries();
    return entries.isEmpty() ? QString() : entries.first().path;
}

} // namespace

class tst_SerialCommands : public QObject {
    Q_OBJECT
private slots:
    void receivedProgramOpensUnsaved();
    void saveNamesTheProgram();
    void receivedProgramReadAnotherWay();
    void closingAnUnsavedProgram_data();
    void closingAnUnsavedProgram();
    void saveAsWritesTheBytesOfAFileProgram();
    void sendOffersTheSelectedLine();

private:
    AppFixture m_fixture;
};

void tst_SerialCommands::receivedProgramOpensUnsaved() {
    PseudoTerminal pty;
    m_fixture.settings()->setValue("Settings/COM1DCB", recordFor(pty.devicePath()));
    auto app = m_fixture.start();
    QVERIFY(app);
    CMainFrame* main = app->mainFrame();
    main->updateCommandStates();
    QVERIFY(main->action(Res::kCmdFileSerialReceive)->isEnabled()); // with no program open

    DialogScript script;
    script.when<CPortDlg>([](CPortDlg* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Gｺｰﾄﾞ受信"));
        QVERIFY(!findControl<QLineEdit>(dlg, Res::kCtlStartLine)); // the send's fields only
        click(dlg, Res::kIdOk);
    });
    script.when<CReceiveDlg>([&pty](CReceiveDlg*) {
        QVERIFY(QTest::qWaitFor([&] { return (pty.settings().c_iflag & PARMRK) != 0; }, 10000));
        QVERIFY(
            pty.write(QByteArray(20, '\0') + "\x12" + kReceived + "\x14" + QByteArray(20, '\0')));
    });
    script.start();
    main->action(Res::kCmdFileSerialReceive)->trigger();
    QVERIFY(script.done());

    LoadedProgram* program = main->activeDocument();
    QVERIFY(program);
    QVERIFY(QRegularExpression("^受信 \\d\\d:\\d\\d:\\d\\d$").match(program->title()).hasMatch());
    QCOMPARE(program->frame()->windowTitle(), program->title());
    QCOMPARE(QByteArray(program->doc().text().data(), qsizetype(program->doc().text().size())),
             kReceived);
    QCOMPARE(program->doc().m_dialect, Dialect::Standard);
    QCOMPARE(program->doc().moveCount(), 2);
    QVERIFY(program->isUnsaved());
    main->updateCommandStates();
    QVERIFY(main->action(Res::kCmdFileSave)->isEnabled());
    QCOMPARE(recentEntry(*app), QString()); // no file to list
    app->docManager().closeAll();
    AppFixture::quit(app);
}

void tst_SerialCommands::saveNamesTheProgram() {
    auto app = m_fixture.start();
    QVERIFY(app);
    CMainFrame* main = app->mainFrame();
    QVERIFY(app->docManager().openReceived(kReceived.toStdString(), QTime(9, 5, 7)));
    LoadedProgram* program = main->activeDocument();
    QCOMPARE(program->title(), QStringLiteral("受信 09:05:07"));

    const QString path = m_fixture.dir.filePath("o0100.nc");
    DialogScript script;
    chooseFile(script, path);
    script.start();
    QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(script.done());

    QCOMPARE(contents(path), kReceived);
    QCOMPARE(main->activeDocument(), program); // the same window
    QCOMPARE(program->title(), QStringLiteral("o0100.nc"));
    QCOMPARE(program->frame()->windowTitle(), QStringLiteral("o0100.nc"));
    QCOMPARE(recentEntry(*app), QFileInfo(path).absoluteFilePath());
    QVERIFY(!program->isUnsaved());
    main->updateCommandStates();
    QVERIFY(!main->action(Res::kCmdFileSave)->isEnabled());
    // Saved, it closes without a question.
    program->frame()->close();
    QTRY_VERIFY(app->docManager().documents().empty());
    AppFixture::quit(app);
}

// A received program is read by its text (its O header: Fanuc); 読み方 reads
// its bytes again another way, and it stays unsaved under its title.
void tst_SerialCommands::receivedProgramReadAnotherWay() {
    auto app = m_fixture.start();
    QVERIFY(app);
    CMainFrame* main = app->mainFrame();
    QVERIFY(app->docManager().openReceived(kReceived.toStdString(), QTime(9, 5, 7)));
    main->updateCommandStates();
    QVERIFY(main->action(Res::kCmdViewReadFanuc)->isChecked());
    main->action(Res::kCmdViewReadNcData)->trigger();
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    LoadedProgram* program = main->activeDocument();
    QVERIFY(program);
    QCOMPARE(program->doc().m_dialect, Dialect::NcData);
    QVERIFY(program->isUnsaved());
    QCOMPARE(program->title(), QStringLiteral("受信 09:05:07"));
    QCOMPARE(QByteArray(program->doc().text().data(), qsizetype(program->doc().text().size())),
             kReceived);
}

void tst_SerialCommands::closingAnUnsavedProgram_data() {
    QTest::addColumn<bool>("quitting"); // by closing the viewer, else the program's window
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no: closed, nothing written") << false << int(QMessageBox::No) << true << false;
    QTest::newRow("cancel: stays open") << false << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("yes: saved, then closed") << false << int(QMessageBox::Yes) << true << true;
    QTest::newRow("quitting, cancel: the viewer stays")
        << true << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("quitting, yes: saved") << true << int(QMessageBox::Yes) << true << true;
}

void tst_SerialCommands::closingAnUnsavedProgram() {
    QFETCH(bool, quitting);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    auto app = m_fixture.start();
    QVERIFY(app);
    CMainFrame* main = app->mainFrame();
    QVERIFY(app->docManager().openReceived(kReceived.toStdString(), QTime(10, 0, 0)));
    static int row = 0; // a file of its own for each case
    const QString path = m_fixture.dir.filePath(QStringLiteral("closing%1.nc").arg(++row));

    QString question;
    DialogScript script;
    ::answer(script, QMessageBox::StandardButton(answer), &question);
    if (saved)
        chooseFile(script, path);
    script.start();
    if (quitting)
        main->close();
    else
        main->activeDocument()->frame()->close();
    QTRY_VERIFY(script.done());
    QTest::qWait(50);

    QCOMPARE(question, QStringLiteral("受信 10:00:00 への変更を保存しますか?"));
    QCOMPARE(app->docManager().documents().empty(), closed);
    QCOMPARE(main->isVisible(), !(quitting && closed));
    QCOMPARE(QFile::exists(path), saved);
    if (saved)
        QCOMPARE(contents(path), kReceived);
    if (!closed)
        app->docManager().closeAll();
    AppFixture::quit(app);
}

void tst_SerialCommands::saveAsWritesTheBytesOfAFileProgram() {
    // Mixed line ends, a NUL and Shift-JIS: every line as read, with its end.
    const QByteArray text = bytes("%\r\nO1(\x83\x65)\nG00\0X1\rG01 X2\nM30");
    const QString original = m_fixture.writeProgram("mixed.nc", text);
    auto app = m_fixture.start({original});
    QVERIFY(app);
    CMainFrame* main = app->mainFrame();
    LoadedProgram* program = main->activeDocument();
    const QString copy = m_fixture.dir.filePath("copy.nc");

    DialogScript script;
    chooseFile(script, copy);
    script.start();
    main->action(Res::kCmdFileSaveAs)->trigger();
    QVERIFY(script.done());

    QCOMPARE(contents(copy), text);
    QCOMPARE(contents(original), text);
    QCOMPARE(program->title(), QStringLiteral("copy.nc"));
    QCOMPARE(program->path(), QFileInfo(copy).absoluteFilePath());
    QCOMPARE(recentEntry(*app), QFileInfo(copy).absoluteFilePath());
    AppFixture::quit(app);
}

void tst_SerialCommands::sendOffersTheSelectedLine() {
    PseudoTerminal pty;
    m_fixture.settings()->setValue("Settings/COM1DCB", recordFor(pty.devicePath()));
    const QString path =
        m_fixture.writeProgram("tools.nc", "%\nO7\nT1 M6\nG00 X0\nT2 M6\nG01 X5\nM30\n%\n");
    auto app = m_fixture.start({path});
    QVERIFY(app);
    LoadedProgram* program = app->mainFrame()->activeDocument();
    program->selectGCodeLine(4); // "T2 M6", the fifth line

    QString offered;
    DialogScript script;
    script.when<CPortDlg>([&offered](CPortDlg* dlg) {
        offered = findControl<QLineEdit>(dlg, Res::kCtlStartLine)->text();
        click(dlg, Res::kIdOk);
    });
    script.start();
    app->mainFrame()->action(Res::kCmdFileSerialSend)->trigger();
    QVERIFY(script.done());
    QCOMPARE(offered, QStringLiteral("5"));
    QCOMPARE(pty.readAvailable(), QByteArray("%\r\nO7\r\nT2 M6\r\nG01 X5\r\nM30\r\n%\r\n\x1A"));
    AppFixture::quit(app);
}

QTEST_MAIN(tst_SerialCommands)
#include "tst_SerialCommands.moc"
