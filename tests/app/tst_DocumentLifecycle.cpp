#include "AppFixture.h"
#include "support/MessageBoxWatcher.h"

#include "app/CChildFrame.h"
#include "app/DocumentManager.h"
#include "app/InstanceChannel.h"
#include "app/LoadedProgram.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "step/CGCodeListWnd.h"
#include "step/CStepDlg.h"
#include "view/CTarvikView.h"
#include "widgets/DialogTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray kProgram = "N0010G00X10.Y10.Z5.\r\nN0020G01Z-1.\r\nN0030G01X40.\r\n";

QList<CGCodeListWnd*> listWindows() {
    QList<CGCodeListWnd*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* wnd = qobject_cast<CGCodeListWnd*>(widget))
            found << wnd;
    }
    return found;
}

void clickOpen(QFileDialog* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    buttons->button(QDialogButtonBox::Open)->click();
}

// Answers the next file dialog with path, as a user chooses a filter from
// its list (by its place there; -1 leaves the one shown), puts the name in and
// presses the Open button.
void answerFileDialog(const QString& path, int filter = -1) {
    QTimer::singleShot(0, [path, filter] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{"NC Data (*.ncd)", "Gｺｰﾄﾞ (*.nc *.ngc *.gcode *.tap *.cnc *.txt)",
                              "すべてのﾌｧｲﾙ (*)"}));
        if (filter >= 0) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            types->setCurrentIndex(filter);
            emit types->activated(filter);
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path); // pasted: typed, a "/" would open the completer
        clickOpen(dialog);
    });
}

// A socket file nobody listens on, as a crashed viewer leaves it.
void leaveStaleSocket(const QString& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min<size_t>(name.size(), sizeof(address.sun_path) - 1));
    QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
}

} // namespace

class tst_DocumentLifecycle : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void openFromCommandLine();
    void listBesideMaximisedMainWindow();
    void listRaisedWithItsProgram();
    void missingFileEndsStartUp();
    void emptyFileOpensWithEmptyList();
    void savingLeavesTheFileAlone();
    void listWindowCommand();
    void closingDestroysListWindow();
    void closeAndReopenReadsAfresh();
    void sameFileTwiceActivatesIt();
    void readerByNameAndByFilter_data();
    void readerByNameAndByFilter();
    void oneWindowPerReader();
    void readerRememberedForReopening();
    void droppedFilesOpen();
    void recentFilesKeptAndShortened_data();
    void recentFilesKeptAndShortened();
    void recentFileList();
    void secondStartHandsOverItsFiles();
    void unusableSocketIsReportedOnce();
    void queuedCloseOutlivedByTheProgram();
    void stepCommandMarksTheListsLines();
    void redrawKeepsTheCurrentMove();

private:
    AppFixture m_fixture;
};

void tst_DocumentLifecycle::cleanup() {
    QTRY_VERIFY(listWindows().isEmpty());
}

void tst_DocumentLifecycle::openFromCommandLine() {
    const QString path = m_fixture.writeProgram("PART1.NCD", kProgram);
    auto app = m_fixture.start({path});
    QVERIFY(app);
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    LoadedProgram* doc = app->mainFrame()->activeDocument();
    QVERIFY(doc);
    QVERIFY(doc->doc().m_bLoaded);
    QCOMPARE(doc->doc().m_lines.size(), size_t(3));
    QVERIFY(doc->frame()->isMaximized());
    QCOMPARE(doc->frame()->windowTitle(), QStringLiteral("PART1.NCD"));
    QVERIFY(doc->IsGCodeListOpen());
    QCOMPARE(doc->gcodeList()->windowTitle(), QStringLiteral("Gｺｰﾄﾞ  - [PART1.NCD]"));
    QCOMPARE(doc->gcodeList()->list()->model()->rowCount(), 3);
    QCOMPARE(app->mainFrame()->windowTitle(), QStringLiteral("Dovrelin - [PART1.NCD]"));
    // The list window stands at the shown main window's right edge, as far
    // as the screen leaves room for it.
    const QRect main = app->mainFrame()->frameGeometry();
    const QRect list = doc->gcodeList()->frameGeometry();
    const QRect area = app->mainFrame()->screen()->availableGeometry();
    QCOMPARE(list.x(), std::min(main.x() + main.width(), area.right() + 1 - list.width()));
    QVERIFY(area.contains(list));
    QCOMPARE(AppFixture::shownMenus(app->mainFrame()).size(), 5); // the document menu
}

void tst_DocumentLifecycle::listBesideMaximisedMainWindow() {
    // Opened before the main window shows, placed once it is shown maximised.
    m_fixture.settings()->setValue("Window/Iconic", 3);
    auto app = m_fixture.start({m_fixture.writeProgram("max.ncd", kProgram)});
    QVERIFY(app);
    QTRY_VERIFY(app->mainFrame()->isMaximized());
    const QRect main = app->mainFrame()->frameGeometry();
    const QRect list = app->mainFrame()->activeDocument()->gcodeList()->frameGeometry();
    QCOMPARE(list.x() + list.width(), main.x() + main.width());
    QCOMPARE(list.y(), main.y());
    QCOMPARE(list.height(), main.height());
    m_fixture.settings()->remove("Window");
}

// Notes the list windows in the order they are raised.
class RaiseLog : public QObject {
public:
    QList<QObject*> raised;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange)
            raised << watched;
        return false;
    }
};

// Regression: another program's list window stayed in front when the user
// switched programs.
void tst_DocumentLifecycle::listRaisedWithItsProgram() {
    auto app = m_fixture.start(
        {m_fixture.writeProgram("a.ncd", kProgram), m_fixture.writeProgram("b.ncd", kProgram)});
    QVERIFY(app);
    QCOMPARE(app->docManager().documents().size(), size_t(2));
    LoadedProgram* a = app->docManager().documents()[0].get();
    LoadedProgram* b = app->docManager().documents()[1].get();
    QVERIFY(a->IsGCodeListOpen() && b->IsGCodeListOpen());
    const QRect placedA = a->gcodeList()->frameGeometry();
    const QRect placedB = b->gcodeList()->frameGeometry();
    RaiseLog log;
    a->gcodeList()->installEventFilter(&log);
    b->gcodeList()->installEventFilter(&log);
    QMdiArea* area = app->mainFrame()->mdiArea();
    for (LoadedProgram* program : {a, b, a}) {
        log.raised.clear();
        area->setActiveSubWindow(program->frame());
        QCOMPARE(log.raised, QList<QObject*>{program->gcodeList()});
    }
    QCOMPARE(a->gcodeList()->frameGeometry(), placedA);
    QCOMPARE(b->gcodeList()->frameGeometry(), placedB);
}

void tst_DocumentLifecycle::missingFileEndsStartUp() {
    MessageBoxWatcher boxes;
    auto app = std::make_unique<CTarvikApp>(m_fixture.settings());
    QVERIFY(!app->InitInstance({ProgramRequest::byName(m_fixture.dir.filePath("missing.ncd"))}));
    // The second line is the system's reason.
    QVERIFY(boxes.waitForText(loadString(Res::kStrOpenFailed) + '\n' +
                              QString::fromLocal8Bit(std::strerror(ENOENT))));
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(!app->mainFrame()->isVisible());
    QVERIFY(app->docManager().documents().empty());
    QVERIFY(listWindows().isEmpty());
}

void tst_DocumentLifecycle::emptyFileOpensWithEmptyList() {
    const QString path = m_fixture.writeProgram("empty.ncd", QByteArray());
    auto app = m_fixture.start({path});
    QVERIFY(app);
    LoadedProgram* doc = app->mainFrame()->activeDocument();
    QVERIFY(doc && doc->doc().m_bLoaded);
    QCOMPARE(doc->doc().m_nCurrent, -1);
    QVERIFY(doc->doc().m_moves.empty());
    QCOMPARE(doc->gcodeList()->list()->model()->rowCount(), 0);
    QCOMPARE(doc->gcodeList()->windowTitle(), QStringLiteral("Gｺｰﾄﾞ  - [empty.ncd]"));
}

void tst_DocumentLifecycle::savingLeavesTheFileAlone() {
    const QString path = m_fixture.writeProgram("keep.ncd", kProgram);
    const QFileInfo before(path);
    QStringList filesBefore = QDir(m_fixture.dir.path()).entryList(QDir::Files);
    filesBefore.removeAll("Dovrelin.ini");
    auto app = m_fixture.start({path});
    QVERIFY(app);
    CMainFrame* main = app->mainFrame();
    // A program read from a file is never changed: there is nothing to save.
    main->updateCommandStates();
    QVERIFY(!main->action(Res::kCmdFileSave)->isEnabled());
    QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kProgram);
    QCOMPARE(QFileInfo(path).lastModified(), before.lastModified());
    QStringList filesAfter = QDir(m_fixture.dir.path()).entryList(QDir::Files);
    filesAfter.removeAll("Dovrelin.ini");
    QCOMPARE(filesAfter, filesBefore);
}

void tst_DocumentLifecycle::listWindowCommand() {
    const QString path = m_fixture.writeProgram("list.ncd", kProgram);
    auto app = m_fixture.start({path});
    QVERIFY(app);
    CMainFrame* main = app->mainFrame();
    LoadedProgram& program = *main->activeDocument();
    QAction* command = main->action(Res::kCmdViewGCodeList);
    main->updateCommandStates();
    QVERIFY(command->isEnabled());

    // While the window exists the command only brings it forward.
    QPointer<CGCodeListWnd> first = program.gcodeList();
    command->trigger();
    QCOMPARE(program.gcodeList(), first.data());

    first->selectLine(2);
    QVERIFY(first->close());
    QVERIFY(!program.IsGCodeListOpen());
    QTRY_VERIFY(first.isNull());
    program.selectGCodeLine(1); // nothing to select in; no harm

    command->trigger();
    QVERIFY(program.IsGCodeListOpen());
    QCOMPARE(program.gcodeList()->windowTitle(), QStringLiteral("Gｺｰﾄﾞ  - [list.ncd]"));
    QCOMPARE(program.gcodeList()->list()->model()->rowCount(), 3);
    QCOMPARE(program.gcodeList()->selectedLine(), -1);
    QCOMPARE(listWindows().size(), 1);

    // A list window destroyed by someone else leaves the program without one.
    delete program.gcodeList();
    QVERIFY(!program.IsGCodeListOpen());
    program.selectGCodeLine(1);
}

void tst_DocumentLifecycle::closingDestroysListWindow() {
    const QString a = m_fixture.writeProgram("a.ncd", kProgram);
    const QString b = m_fixture.writeProgram("b.ncd", kProgram);
    auto app = m_fixture.start({a, b});
    QVERIFY(app);
    QCOMPARE(listWindows().size(), 2);
    CMainFrame* main = app->mainFrame();
    QCOMPARE(main->activeDocument()->title(), QStringLiteral("b.ncd"));

    // File > Close, clicked in the menu.
    QMenu* file = AppFixture::shownMenus(main).first();
    file->popup(main->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    QAction* close = main->action(Res::kCmdFileClose);
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(close).center());
    QTRY_COMPARE(listWindows().size(), 1);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(main->activeDocument()->title(), QStringLiteral("a.ncd"));

    // The child frame's own close box closes its document too.
    main->mdiArea()->subWindowList().first()->close();
    QTRY_VERIFY(app->docManager().documents().empty());
    QTRY_VERIFY(listWindows().isEmpty());
    QCOMPARE(AppFixture::shownMenus(main).size(), 3); // back to the main menu
    QCOMPARE(main->windowTitle(), QStringLiteral("Dovrelin"));
}

void tst_DocumentLifecycle::closeAndReopenReadsAfresh() {
    const QString path = m_fixture.writeProgram("changing.ncd", kProgram);
    auto app = m_fixture.start({path});
    QVERIFY(app);
    m_fixture.writeProgram("changing.ncd", "G00X1.\nG01Y2.\nG01X3.\nG01Y4.\nG00Z5.\n");
    answerFileDialog(path);
    app->mainFrame()->action(Res::kCmdFileCloseReopen)->trigger();
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    LoadedProgram* doc = app->mainFrame()->activeDocument();
    QVERIFY(doc);
    QCOMPARE(doc->doc().m_lines.size(), size_t(5));
    QCOMPARE(doc->gcodeList()->list()->model()->rowCount(), 5);
    QCOMPARE(listWindows().size(), 1);
}

void tst_DocumentLifecycle::sameFileTwiceActivatesIt() {
    const QString a = m_fixture.writeProgram("one.ncd", kProgram);
    const QString b = m_fixture.writeProgram("two.ncd", kProgram);
    auto app = m_fixture.start({a, b});
    QVERIFY(app);
    QVERIFY(AppFixture::open(*app, a));
    QCOMPARE(app->docManager().documents().size(), size_t(2));
    QCOMPARE(app->mainFrame()->activeDocument()->title(), QStringLiteral("one.ncd"));
    // Whatever the other frames do, a program opens maximised.
    app->mainFrame()->mdiArea()->cascadeSubWindows();
    app->docManager().closeDocument(app->mainFrame()->activeDocument());
    LoadedProgram* reopened = AppFixture::open(*app, a);
    QVERIFY(reopened && reopened->frame()->isMaximized());
}

void tst_DocumentLifecycle::readerByNameAndByFilter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter"); // 0 NC data, 1 G-code, 2 every file
    QTest::addColumn<bool>("standard");
    QTest::newRow("NC data by name") << "part.ncd" << 0 << false;
    QTest::newRow(".ncd in any case") << "PART.Ncd" << 2 << false;
    QTest::newRow("any other name standard") << "part.nc" << 2 << true;
    QTest::newRow("a name typed under the NC data filter") << "part.txt" << 0 << true;
    QTest::newRow("the G-code filter whatever the name") << "part.ncd" << 1 << true;
}

void tst_DocumentLifecycle::readerByNameAndByFilter() {
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(bool, standard);
    const QString path = m_fixture.writeProgram(name, kProgram);
    auto app = m_fixture.start();
    QVERIFY(app);
    answerFileDialog(path, filter);
    app->mainFrame()->action(Res::kCmdFileOpen)->trigger();
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    const CTarvikDoc& doc = app->docManager().documents().front()->doc();
    QCOMPARE(doc.m_dialect, standard ? Dialect::Standard : Dialect::NcData);
    QCOMPARE(doc.m_lines.size(), size_t(3));
    // A drop goes by the name alone.
    app->docManager().closeAll();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(app->mainFrame(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(app->mainFrame(), &drop);
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    QCOMPARE(app->docManager().documents().front()->doc().m_dialect,
             dialectOfName(name.toStdString()));
}

// One file read by both readers is two programs; asking again for either
// brings its own window forward.
void tst_DocumentLifecycle::oneWindowPerReader() {
    const QString path = m_fixture.writeProgram("both.ncd", kProgram);
    auto app = m_fixture.start({path});
    QVERIFY(app);
    LoadedProgram* ncd = app->mainFrame()->activeDocument();
    LoadedProgram* standard = AppFixture::open(*app, {path, Dialect::Standard});
    QVERIFY(standard && standard != ncd);
    QCOMPARE(standard->doc().m_dialect, Dialect::Standard);
    QCOMPARE(app->docManager().documents().size(), size_t(2));
    QCOMPARE(AppFixture::open(*app, path), ncd);
    QCOMPARE(app->mainFrame()->activeDocument(), ncd);
    QCOMPARE(AppFixture::open(*app, {path, Dialect::Standard}), standard);
    QCOMPARE(app->mainFrame()->activeDocument(), standard);
    QCOMPARE(app->docManager().documents().size(), size_t(2));
}

// The recent-file list and "閉じて開く" read a file again as it was read.
void tst_DocumentLifecycle::readerRememberedForReopening() {
    const QString path = m_fixture.writeProgram("kept.ncd", kProgram);
    auto app = m_fixture.start();
    QVERIFY(app);
    QVERIFY(AppFixture::open(*app, {path, Dialect::Standard}));
    AppFixture::quit(app);
    QCOMPARE(m_fixture.settings()->value("Recent File List/Dialect1").toString(), "gcode-by-text");

    app = m_fixture.start();
    QVERIFY(app);
    QMenu* file = AppFixture::shownMenus(app->mainFrame()).first();
    file->findChild<QAction*>(QString::number(Res::kCmdFileMru1))->trigger();
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->mainFrame()->activeDocument()->doc().m_dialect, Dialect::Standard);

    // Accepting the dialog as it opens takes the same file with the same reader.
    QString shownFilter;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        shownFilter = dialog->selectedNameFilter();
        clickOpen(dialog);
    });
    app->mainFrame()->action(Res::kCmdFileCloseReopen)->trigger();
    QVERIFY(AppFixture::readingsEnd(*app));
    QVERIFY(shownFilter.startsWith("Gｺｰﾄﾞ"));
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    QCOMPARE(app->mainFrame()->activeDocument()->path(), path);
    QCOMPARE(app->mainFrame()->activeDocument()->doc().m_dialect, Dialect::Standard);
}

void tst_DocumentLifecycle::droppedFilesOpen() {
    const QString path = m_fixture.writeProgram("dropped.ncd", kProgram);
    auto app = m_fixture.start();
    QVERIFY(app);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(app->mainFrame(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(app->mainFrame(), &drop);
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    QCOMPARE(app->mainFrame()->activeDocument()->title(), QStringLiteral("dropped.ncd"));
}

void tst_DocumentLifecycle::recentFilesKeptAndShortened_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in the current folder") << "/work/here/a.ncd"
                                           << "a.ncd";
    QTest::newRow("short path whole") << "/data/x/b.ncd"
                                      << "/data/x/b.ncd";
    QTest::newRow("middle folders left out") << "/home/user/programs/2024/customer/part.ncd"
                                             << "/home/.../customer/part.ncd";
    QTest::newRow("keeps as many trailing folders as fit")
        << "/home/averyveryverylongfolder/a/b/part.ncd"
        << "/home/.../a/b/part.ncd";
    QTest::newRow("at least the name") << "/home/x/a_program_name_far_longer_than_thirty.ncd"
                                       << "a_program_name_far_longer_than_thirty.ncd";
}

void tst_DocumentLifecycle::recentFilesKeptAndShortened() {
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(RecentFileList::displayName(path, "/work/here"), shown);
}

void tst_DocumentLifecycle::recentFileList() {
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << m_fixture.writeProgram(QStringLiteral("p%1.ncd").arg(i), kProgram);
    auto app = m_fixture.start();
    QVERIFY(app);
    for (const QString& path : paths) {
        QVERIFY(AppFixture::open(*app, path));
        app->docManager().closeAll();
    }
    QVERIFY(AppFixture::open(*app, paths[5])); // moves to the front
    AppFixture::quit(app);

    auto stored = m_fixture.settings();
    QCOMPARE(stored->value("Recent File List/File1").toString(), paths[5]);
    QCOMPARE(stored->value("Recent File List/File2").toString(), paths[9]);
    QCOMPARE(stored->value("Recent File List/File8").toString(), paths[2]);
    QVERIFY(!stored->contains("Recent File List/File9"));

    // The next start lists them in the File menu and opens one from there;
    // an entry whose file is gone fails and leaves the list.
    QFile::remove(paths[9]);
    app = m_fixture.start();
    QVERIFY(app);
    QMenu* file = AppFixture::shownMenus(app->mainFrame()).first();
    auto entry = [&file](int id) { return file->findChild<QAction*>(QString::number(id)); };
    QVERIFY(entry(Res::kCmdFileMru1));
    QCOMPARE(entry(Res::kCmdFileMru1 + 1)->text(),
             "&2 " + RecentFileList::displayName(paths[9], QDir::currentPath()));
    MessageBoxWatcher boxes;
    entry(Res::kCmdFileMru1 + 1)->trigger();
    QVERIFY(boxes.waitForText(loadString(Res::kStrOpenFailed) + '\n' +
                              QString::fromLocal8Bit(std::strerror(ENOENT))));
    QVERIFY(!app->docManager().recentFiles().contains(paths[9]));
    file = AppFixture::shownMenus(app->mainFrame()).first();
    QCOMPARE(entry(Res::kCmdFileMru1 + 1)->text(),
             "&2 " + RecentFileList::displayName(paths[8], QDir::currentPath()));
    entry(Res::kCmdFileMru1)->trigger();
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->mainFrame()->activeDocument()->path(), paths[5]);
}

void tst_DocumentLifecycle::secondStartHandsOverItsFiles() {
    const QString path = m_fixture.writeProgram("handed.ncd", kProgram);
    auto app = m_fixture.start();
    QVERIFY(app);
    QVERIFY(QFileInfo::exists(InstanceChannel::socketPath()));
    QCOMPARE(QFileInfo(InstanceChannel::socketPath()).permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());

    // The real program, started a second time with relative file names,
    // each read as the --dialect before it says, by its name before any.
    const QString other = m_fixture.writeProgram("other.txt", kProgram);
    QProcess second;
    second.setWorkingDirectory(m_fixture.dir.path());
    second.start(DOVRELIN_BINARY,
                 {"handed.ncd", "--dialect", "gcode", "handed.ncd", "--dialect=ncd", "other.txt"});
    QVERIFY(second.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE(app->docManager().documents().size(), size_t(3));
    QList<ProgramRequest> opened;
    for (const auto& program : app->docManager().documents())
        opened << program->file();
    QCOMPARE(opened,
             (QList<ProgramRequest>{
                 {path, Dialect::NcData},
                 {path, Dialect::Standard, GCodeDialect::Ngc},
                 {other, Dialect::NcData}}));
    // A reader that does not exist ends the start before anything is handed over.
    QProcess wrong;
    wrong.setWorkingDirectory(m_fixture.dir.path());
    wrong.start(DOVRELIN_BINARY, {"--dialect", "heidenhain", "handed.ncd"});
    QVERIFY(wrong.waitForFinished(10000));
    QCOMPARE(wrong.exitCode(), 1);
    QVERIFY(wrong.readAllStandardError().contains("--dialect takes ncd, gcode or fanuc"));
    QCOMPARE(app->docManager().documents().size(), size_t(3));

    // A socket left behind by a crash is taken over by the next start.
    AppFixture::quit(app);
    leaveStaleSocket(InstanceChannel::socketPath());
    QVERIFY(QFileInfo::exists(InstanceChannel::socketPath()));
    QVERIFY(!InstanceChannel::handOff({ProgramRequest::byName(path)}));
    app = m_fixture.start();
    QVERIFY(app);
    QVERIFY(InstanceChannel::handOff({}));
}

// A viewer that cannot listen says so once and runs on; later starts then
// open their files themselves.
void tst_DocumentLifecycle::unusableSocketIsReportedOnce() {
    QTemporaryDir runtime;
    QVERIFY(QDir(runtime.path()).mkdir("dovrelin.socket")); // nothing can listen there
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("XDG_CONFIG_HOME", m_fixture.dir.path());
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.start(DOVRELIN_BINARY, {});
    QVERIFY(viewer.waitForStarted());
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT((errors += viewer.readAllStandardError()).contains("dovrelin: "),
                             10000);
    QTest::qWait(500);
    errors += viewer.readAllStandardError();
    QCOMPARE(viewer.state(), QProcess::Running);
    QStringList own;
    for (const QByteArray& line : errors.split('\n')) {
        if (line.startsWith("dovrelin: "))
            own << QString::fromUtf8(line);
    }
    QCOMPARE(own.size(), 1);
    QVERIFY2(own.first().contains(runtime.filePath("dovrelin.socket")), qPrintable(own.first()));
    QVERIFY(!InstanceChannel::handOff({}, runtime.filePath("dovrelin.socket")));
    viewer.terminate();
    QVERIFY(viewer.waitForFinished(10000));
}

// A frame's close box closes its program a moment later; a program closed
// meanwhile, or a viewer ended meanwhile, drops that close.
void tst_DocumentLifecycle::queuedCloseOutlivedByTheProgram() {
    const QString path = m_fixture.writeProgram("queued.ncd", kProgram);
    auto app = m_fixture.start({path});
    QVERIFY(app);
    app->mainFrame()->mdiArea()->subWindowList().first()->close();
    app->docManager().closeAll();
    QVERIFY(AppFixture::open(*app, path));
    QTest::qWait(50);
    QCOMPARE(app->docManager().documents().size(), size_t(1));

    app->mainFrame()->mdiArea()->subWindowList().first()->close();
    AppFixture::quit(app);
    QTest::qWait(50);
}

// The View menu's step command opens the step dialog on the active program's
// view; each step marks its line in that program's list window.
void tst_DocumentLifecycle::stepCommandMarksTheListsLines() {
    const QString path = m_fixture.writeProgram("step.ncd", kProgram);
    auto app = m_fixture.start({path});
    QVERIFY(app);
    LoadedProgram& program = *app->mainFrame()->activeDocument();
    program.doc().m_nCurrent = -1;
    QWidget* parent = nullptr;
    QList<int> marked;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<CStepDlg*>(QApplication::activeModalWidget()));
        auto* dlg = qobject_cast<CStepDlg*>(QApplication::activeModalWidget());
        parent = dlg->parentWidget();
        for (int i = 0; i < 3; ++i) {
            findControl<QPushButton>(dlg, Res::kCtlNext)->click();
            marked << program.gcodeList()->selectedLine();
        }
        findControl<QPushButton>(dlg, Res::kCtlBack)->click();
        marked << program.gcodeList()->selectedLine();
        dlg->reject();
    });
    app->mainFrame()->action(Res::kCmdViewStep)->trigger();
    QCOMPARE(parent, static_cast<QWidget*>(app->mainFrame()->activeView()));
    QCOMPARE(marked, (QList<int>{0, 1, 2, 1}));
}

// "再描画" / "現在位置まで" keeps a standard program's current move, and its
// line stays marked; "全て" draws every move and marks none.
void tst_DocumentLifecycle::redrawKeepsTheCurrentMove() {
    const QString path =
        m_fixture.writeProgram("cycle.nc", "G0 X0 Y0 Z5\nG81 X10 Y0 Z-2 R1 F100\nG80\nG28 Z10\n");
    auto app = m_fixture.start({path});
    QVERIFY(app);
    LoadedProgram& program = *app->mainFrame()->activeDocument();
    QCOMPARE(program.doc().moveCount(), 7);
    program.doc().m_nCurrent = 3; // the cycle's third move
    app->mainFrame()->action(Res::kCmdViewRedrawCurrent)->trigger();
    QCOMPARE(program.doc().m_nCurrent, 3);
    QCOMPARE(program.gcodeList()->selectedLine(), 1);
    app->mainFrame()->action(Res::kCmdViewRedrawAll)->trigger();
    QCOMPARE(program.doc().m_nCurrent, 6);
    QCOMPARE(program.gcodeList()->selectedLine(), -1);
}

QTEST_MAIN(tst_DocumentLifecycle)
#include "tst_DocumentLifecycle.moc"
