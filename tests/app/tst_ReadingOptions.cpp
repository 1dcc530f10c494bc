// 読み方 and ｵﾌﾟｼｮﾝ: the active program read again by the reader chosen, the
// status pane naming it, the recent-file list keeping it; the page
// "読み込み" kept in the settings file and feeding the readings after it.
#include "AppFixture.h"

#include "app/LoadedProgram.h"
#include "app/OptionsDialog.h"
#include "res/ResourceIds.h"
#include "widgets/DialogTemplate.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

// A safe-start line that RS-274/NGC refuses whole (it has no G69) and a Fanuc
// control runs.
const QByteArray kSafeStart = "G00 G17 G40 G49 G80 G69 G90 G98 Z50\n";

QString paneText(CTarvikApp& app) {
    return app.mainFrame()
        ->statusBar()
        ->findChild<QLabel*>(QString::number(Res::kIndicatorReader))
        ->text();
}

// Runs act on the modal dialog the next command opens; act closes it.
template <typename Dialog> void whenOpened(std::function<void(Dialog*)> act) {
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(qobject_cast<Dialog*>(QApplication::activeModalWidget()));
        act(qobject_cast<Dialog*>(QApplication::activeModalWidget()));
    });
}

void click(const QWidget* dlg, int id) {
    QTest::mouseClick(findControl<QPushButton>(dlg, id), Qt::LeftButton);
}

} // namespace

class tst_ReadingOptions : public QObject {
    Q_OBJECT
private slots:
    void readerChosenReadsAgain();
    void readingPageKeptInTheSettings();
    void cancelKeepsNothing();
    void settingsFeedTheReading();

private:
    AppFixture m_fixture;
};

void tst_ReadingOptions::readerChosenReadsAgain() {
    const QString path = m_fixture.writeProgram("haas.nc", kSafeStart);
    auto app = m_fixture.start({path});
    QVERIFY(app);
    CMainFrame* main = app->mainFrame();
    QCOMPARE(paneText(*app), QStringLiteral("Gｺｰﾄﾞ (NGC) ｴﾗｰ 1 行"));
    QVERIFY(main->action(Res::kCmdViewReadNgc)->isChecked());
    QCOMPARE(main->activeDocument()->doc().moveCount(), 0);

    main->action(Res::kCmdViewReadFanuc)->trigger();
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    LoadedProgram* fanuc = main->activeDocument();
    QCOMPARE(fanuc->file(), (ProgramRequest{path, Dialect::Fanuc, std::nullopt}));
    QCOMPARE(fanuc->doc().moveCount(), 1);
    QCOMPARE(paneText(*app), QStringLiteral("Gｺｰﾄﾞ (Fanuc)"));
    QVERIFY(main->action(Res::kCmdViewReadFanuc)->isChecked());
    QVERIFY(!main->action(Res::kCmdViewReadNgc)->isChecked());
    QCOMPARE(m_fixture.settings()->value("Recent File List/Dialect1").toString(),
             QStringLiteral("fanuc"));

    // The reader in force again reads nothing.
    main->action(Res::kCmdViewReadFanuc)->trigger();
    QVERIFY(app->docManager().readings().empty());
    QCOMPARE(main->activeDocument(), fanuc);

    main->action(Res::kCmdViewReadNcData)->trigger();
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(main->activeDocument()->file().dialect, Dialect::NcData);
    QCOMPARE(paneText(*app), QStringLiteral("NCﾃﾞｰﾀ"));
    main->action(Res::kCmdViewReadFanuc)->trigger();
    QVERIFY(AppFixture::readingsEnd(*app));
    AppFixture::quit(app);

    // The recent file opens the way it was last read.
    app = m_fixture.start();
    QVERIFY(app);
    QCOMPARE(app->docManager().recentFiles().entries().first(),
             (ProgramRequest{path, Dialect::Fanuc}));
    // Without a program there is nothing to read again.
    app->mainFrame()->updateCommandStates();
    QVERIFY(!app->mainFrame()->action(Res::kCmdViewReadFanuc)->isEnabled());
}

void tst_ReadingOptions::readingPageKeptInTheSettings() {
    const QString folder = m_fixture.dir.filePath("subprograms");
    QVERIFY(QDir().mkpath(folder));
    auto app = m_fixture.start();
    QVERIFY(app);
    bool checked = false;
    whenOpened<OptionsDialog>([&](OptionsDialog* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("ｵﾌﾟｼｮﾝ"));
        auto* pages = findControl<QTabWidget>(dlg, Res::kCtlOptionPages);
        QCOMPARE(pages->tabText(0), QStringLiteral("読み込み"));
        auto* unit = findControl<QComboBox>(dlg, Res::kCtlNoPointUnit);
        QCOMPARE(unit->currentText(), QStringLiteral("最小設定単位"));
        auto* folders = findControl<QListWidget>(dlg, Res::kCtlSubprogramFolders);
        QCOMPARE(folders->count(), 0);
        auto* clearance = findControl<QDoubleSpinBox>(dlg, Res::kCtlPeckClearance);
        QCOMPARE(clearance->value(), 1.0);

        unit->setCurrentIndex(unit->findText(QStringLiteral("mm")));
        clearance->selectAll();
        QTest::keyClicks(clearance, "0.5");
        // The folder through the folder dialog, twice: it is listed once.
        for (int i = 0; i < 2; ++i) {
            whenOpened<QFileDialog>([&](QFileDialog* chooser) {
                chooser->setDirectory(folder);
                chooser->selectFile(folder);
                QMetaObject::invokeMethod(chooser, "accept");
            });
            click(dlg, Res::kCtlAddFolder);
        }
        QCOMPARE(folders->count(), 1);
        checked = true;
        click(dlg, Res::kIdOk);
    });
    app->mainFrame()->action(Res::kCmdViewOptions)->trigger();
    QVERIFY(checked);
    auto settings = m_fixture.settings();
    QCOMPARE(settings->value("Settings/NoPointUnit").toString(), QStringLiteral("mm"));
    QCOMPARE(settings->value("Settings/SubprogramFolders").toStringList(), QStringList{folder});
    QCOMPARE(settings->value("Settings/PeckClearance").toDouble(), 0.5);
    AppFixture::quit(app);

    // The next start shows what was kept; a folder removed is gone.
    app = m_fixture.start();
    QVERIFY(app);
    checked = false;
    whenOpened<OptionsDialog>([&](OptionsDialog* dlg) {
        QCOMPARE(findControl<QComboBox>(dlg, Res::kCtlNoPointUnit)->currentText(),
                 QStringLiteral("mm"));
        QCOMPARE(findControl<QDoubleSpinBox>(dlg, Res::kCtlPeckClearance)->value(), 0.5);
        auto* folders = findControl<QListWidget>(dlg, Res::kCtlSubprogramFolders);
        QCOMPARE(folders->item(0)->text(), folder);
        folders->setCurrentRow(0);
        click(dlg, Res::kCtlRemoveFolder);
        checked = true;
        click(dlg, Res::kIdOk);
    });
    app->mainFrame()->action(Res::kCmdViewOptions)->trigger();
    QVERIFY(checked);
    QCOMPARE(m_fixture.settings()->value("Settings/SubprogramFolders").toStringList(),
             QStringList());
}

void tst_ReadingOptions::cancelKeepsNothing() {
    const QVariant before = m_fixture.settings()->value("Settings/PeckClearance");
    auto app = m_fixture.start();
    QVERIFY(app);
    whenOpened<OptionsDialog>([](OptionsDialog* dlg) {
        auto* clearance = findControl<QDoubleSpinBox>(dlg, Res::kCtlPeckClearance);
        clearance->selectAll();
        QTest::keyClicks(clearance, "3");
        click(dlg, Res::kIdCancel);
    });
    app->mainFrame()->action(Res::kCmdViewOptions)->trigger();
    QCOMPARE(m_fixture.settings()->value("Settings/PeckClearance"), before);
}

// The folders searched for a called subroutine, and the peck clearance of a
// Fanuc program, as the settings file holds them.
void tst_ReadingOptions::settingsFeedTheReading() {
    const QString folder = m_fixture.dir.filePath("library");
    QVERIFY(QDir().mkpath(folder));
    QFile sub(folder + "/probe.ngc");
    QVERIFY(sub.open(QIODevice::WriteOnly));
    sub.write("o<probe> sub\nG0 X7\no<probe> endsub\n");
    sub.close();
    const QString caller = m_fixture.writeProgram("caller.ngc", "o<probe> call\n");
    const QString pecks = m_fixture.writeProgram("pecks.nc", "G83 X0 R2 Z-5 Q3 F100\n");
    {
        auto settings = m_fixture.settings();
        settings->setValue("Settings/SubprogramFolders", QStringList{folder});
        settings->setValue("Settings/PeckClearance", 0.5);
    }
    auto app = m_fixture.start({caller});
    QVERIFY(app);
    const CTarvikDoc& called = app->mainFrame()->activeDocument()->doc();
    QCOMPARE(called.m_path.diagnostics.size(), size_t(0));
    QCOMPARE(called.m_path.moves.back().end.x, 7.0);

    LoadedProgram* fanuc = AppFixture::open(*app, {pecks, Dialect::Fanuc});
    QVERIFY(fanuc);
    // Down to -1, up to R, back down to 0.5 above the last depth.
    const std::vector<PathMove>& moves = fanuc->doc().m_path.moves;
    QVERIFY(moves.size() > 4);
    QCOMPARE(moves[4].end.z, -0.5);
}

QTEST_MAIN(tst_ReadingOptions)
#include "tst_ReadingOptions.moc"
