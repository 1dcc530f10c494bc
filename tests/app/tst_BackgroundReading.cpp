// Programs read in the background: the progress pane with the share read and
// the file's name, a window that keeps answering meanwhile, cancelling by the
// pane's button or by Escape, several readings at once, a second open of a
// file being read, a reading that fails, and start-up files that cannot be
// opened at all.
#include "AppFixture.h"
#include "support/MessageBoxWatcher.h"

#include "app/CChildFrame.h"
#include "app/DocumentManager.h"
#include "app/LoadedProgram.h"
#include "app/ReadingProgressBar.h"
#include "program/DiagnosticTexts.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "view/CTarvikView.h"

#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <QElapsedTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kNotRegular = QStringLiteral("not a regular file (a device, a pipe or a socket)");

const QByteArray kProgram = "N0010G00X10.Y10.\nN0020G01X40.\nN0030G02X60.Y30.R20.\n";

// A reader held at half the file (of every file, or of those whose names end
// so) until the test lets it go on; it asks its progress all the while, as a
// long reading does.
struct HeldReader {
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
    std::string heldEnding;

    std::unique_ptr<CTarvikDoc> operator()(const std::string& path, const Projector& projector,
                                           std::string* reason, const ReadOptions& options) const {
        const bool held = path.ends_with(heldEnding);
        while (held && !released->load()) {
            if (!options.progress->proceed(1, 2)) {
                *reason = std::strerror(ECANCELED);
                return nullptr;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return CTarvikDoc::read(path, projector, reason, options);
    }
};

QList<ReadingProgressBar*> panes(CTarvikApp& app) {
    return app.mainFrame()->statusBar()->findChildren<ReadingProgressBar*>();
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Opens the other end of a FIFO after a while, or when it goes: a reading
// that waits for a writer there goes on then, so that a test never hangs.
class FifoWriter {
public:
    explicit FifoWriter(const QString& path)
        : m_thread([path = QFile::encodeName(path)](std::stop_token stop) {
              for (int ms = 0; ms < 3000 && !stop.stop_requested(); ms += 10)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          }) {}

private:
    std::jthread m_thread;
};

} // namespace

class tst_BackgroundReading : public QObject {
    Q_OBJECT
private slots:
    void slowReadingShowsProgressAndCancels_data();
    void slowReadingShowsProgressAndCancels();
    void standardProgramCancelsWhileItRuns();
    void readingsAtOnceEachHaveAPane();
    void filesNamedTogetherOpenInTheirOrder();
    void fileBeingReadIsNotReadTwice();
    void failedReadingKeepsTheViewer();
    void unusableStartUpFileEndsTheStart_data();
    void unusableStartUpFileEndsTheStart();
    void fifosNeverHoldTheViewer_data();
    void fifosNeverHoldTheViewer();

private:
    AppFixture m_fixture;
};

void tst_BackgroundReading::slowReadingShowsProgressAndCancels_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("the pane's button") << false;
    QTest::newRow("Escape") << true;
}

void tst_BackgroundReading::slowReadingShowsProgressAndCancels() {
    QFETCH(bool, byEscape);
    const QString open = m_fixture.writeProgram("open.ncd", kProgram);
    const QString slow = m_fixture.writeProgram("slow.ncd", kProgram);
    auto app = m_fixture.start({open});
    QVERIFY(app);
    LoadedProgram* other = app->mainFrame()->activeDocument();
    QVERIFY(other);
    HeldReader reader;
    app->docManager().setReader(reader);
    // The pane takes no height of its own: the open programs' views keep
    // their size, and no large picture is drawn again as it comes and goes.
    const QSize viewSize = other->frame()->view()->size();
    QVERIFY(app->docManager().OpenDocumentFile(slow));

    // No pane for a reading that ends at once; then the file's name and half.
    QCOMPARE(panes(*app).size(), 1);
    QVERIFY(!panes(*app).first()->isVisible());
    QTRY_VERIFY(panes(*app).first()->isVisible());
    ReadingProgressBar* pane = panes(*app).first();
    QCOMPARE(other->frame()->view()->size(), viewSize);
    QVERIFY(pane->findChild<QLabel*>()->text() == QStringLiteral("slow.ncd"));
    QTRY_COMPARE(pane->bar()->value(), 500);

    // Meanwhile the window repaints and the other program's commands work.
    CTarvikView* view = other->frame()->view();
    // Its first picture, drawn with its reading, is the one a redraw gives.
    const QImage first = view->canvas().image();
    view->invalidateAll();
    QCOMPARE(view->canvas().image(), first);
    PaintCounter painted(view);
    const QSizeF extent = view->extent();
    app->mainFrame()->action(Res::kCmdViewZoomIn)->trigger();
    QCOMPARE(view->extent(), extent / 1.25);
    QTRY_VERIFY(painted.paints > 0);
    QCOMPARE(app->docManager().documents().size(), size_t(1));

    MessageBoxWatcher boxes;
    if (byEscape)
        QTest::keyClick(app->mainFrame(), Qt::Key_Escape);
    else
        QTest::mouseClick(pane->findChild<QPushButton*>(), Qt::LeftButton);
    QTRY_VERIFY(app->docManager().readings().empty());
    QTRY_VERIFY(panes(*app).isEmpty());
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    QCOMPARE(app->mainFrame()->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(other->frame()->view()->size(), viewSize);
    QVERIFY(!app->docManager().recentFiles().contains(slow));
    QTest::qWait(50);
    QVERIFY(boxes.texts().isEmpty());
}

// A standard program's first picture is drawn with its reading, as a redraw
// draws it. Its lines are read at once; its run, here a loop until the block
// limit, takes seconds and stops at Escape with nothing more opened.
void tst_BackgroundReading::standardProgramCancelsWhileItRuns() {
    const QString open =
        m_fixture.writeProgram("open.nc", "G0 X10 Y10\nG1 X40 Z-2 F100\nG2 X60 Y30 R20\n");
    const QString loop =
        m_fixture.writeProgram("loop.nc", "o1 while [1]\nG1 X[#1 MOD 100] F100\no1 endwhile\n");
    auto app = m_fixture.start({open});
    QVERIFY(app);
    CTarvikView* view = app->mainFrame()->activeDocument()->frame()->view();
    const QImage first = view->canvas().image();
    view->invalidateAll();
    QCOMPARE(view->canvas().image(), first);
    QVERIFY(app->docManager().OpenDocumentFile(loop));
    QTRY_VERIFY(!panes(*app).isEmpty() && panes(*app).first()->isVisible());
    // The fault: the bar stood still at a share while the program ran; a
    // busy bar tells that the reading works on.
    QCOMPARE(panes(*app).first()->bar()->maximum(), 0);
    MessageBoxWatcher boxes;
    QTest::keyClick(app->mainFrame(), Qt::Key_Escape);
    QTRY_VERIFY(app->docManager().readings().empty());
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    QCOMPARE(app->mainFrame()->mdiArea()->subWindowList().size(), 1);
    QVERIFY(!app->docManager().recentFiles().contains(loop));
    QTest::qWait(50);
    QVERIFY(boxes.texts().isEmpty());
}

void tst_BackgroundReading::readingsAtOnceEachHaveAPane() {
    const QString a = m_fixture.writeProgram("a.ncd", kProgram);
    const QString b = m_fixture.writeProgram("b.ncd", kProgram);
    auto app = m_fixture.start();
    QVERIFY(app);
    HeldReader reader;
    app->docManager().setReader(reader);
    QVERIFY(app->docManager().OpenDocumentFile(a));
    QVERIFY(app->docManager().OpenDocumentFile(b));
    QCOMPARE(app->docManager().readings().size(), size_t(2));
    QTRY_COMPARE(panes(*app).size(), 2);
    QTRY_VERIFY(panes(*app)[0]->isVisible() && panes(*app)[1]->isVisible());
    // Nothing opens half read.
    QVERIFY(app->docManager().documents().empty());
    QVERIFY(app->mainFrame()->mdiArea()->subWindowList().isEmpty());

    reader.released->store(true);
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->docManager().documents().size(), size_t(2));
    QCOMPARE(app->mainFrame()->mdiArea()->subWindowList().size(), 2);
    QTRY_VERIFY(panes(*app).isEmpty());
    for (const auto& program : app->docManager().documents())
        QCOMPARE(program->doc().m_lines.size(), size_t(3));
}

void tst_BackgroundReading::filesNamedTogetherOpenInTheirOrder() {
    const QString first = m_fixture.writeProgram("first.ncd", kProgram);
    const QString second = m_fixture.writeProgram("second.ncd", kProgram);
    const QString alone = m_fixture.writeProgram("alone.ncd", kProgram);
    auto app = m_fixture.start();
    QVERIFY(app);
    HeldReader reader;
    reader.heldEnding = "first.ncd";
    app->docManager().setReader(reader);
    QVERIFY(app->docManager().openDocumentFiles(ProgramRequest::byName({first, second}),
                                                DocumentManager::OnUnusable::Stop));
    // A file opened on its own waits for no other.
    QVERIFY(app->docManager().OpenDocumentFile(alone));
    QTRY_COMPARE(app->docManager().documents().size(), size_t(1));
    QTest::qWait(50);
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    QCOMPARE(app->docManager().readings().size(), size_t(2));

    reader.released->store(true);
    QVERIFY(AppFixture::readingsEnd(*app));
    QStringList titles;
    for (const auto& program : app->docManager().documents())
        titles << program->title();
    QCOMPARE(titles, QStringList({"alone.ncd", "first.ncd", "second.ncd"}));
    QCOMPARE(app->mainFrame()->activeDocument()->title(), QStringLiteral("second.ncd"));
}

void tst_BackgroundReading::fileBeingReadIsNotReadTwice() {
    const QString path = m_fixture.writeProgram("twice.ncd", kProgram);
    auto app = m_fixture.start();
    QVERIFY(app);
    HeldReader reader;
    app->docManager().setReader(reader);
    QVERIFY(app->docManager().OpenDocumentFile(path));
    QVERIFY(app->docManager().OpenDocumentFile(path));
    QCOMPARE(app->docManager().readings().size(), size_t(1));
    QCOMPARE(panes(*app).size(), 1);
    reader.released->store(true);
    QVERIFY(AppFixture::readingsEnd(*app));
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    QCOMPARE(app->mainFrame()->mdiArea()->subWindowList().size(), 1);
}

void tst_BackgroundReading::failedReadingKeepsTheViewer() {
    const QString kept = m_fixture.writeProgram("kept.ncd", kProgram);
    const QString failing = m_fixture.writeProgram("failing.ncd", kProgram);
    auto app = m_fixture.start({kept});
    QVERIFY(app);
    app->docManager().setReader(
        [](const std::string&, const Projector&, std::string* reason, const ReadOptions&) {
            *reason = std::strerror(EIO);
            return std::unique_ptr<CTarvikDoc>();
        });
    MessageBoxWatcher boxes;
    QVERIFY(app->docManager().OpenDocumentFile(failing));
    QVERIFY(boxes.waitForText(loadString(Res::kStrOpenFailed) + '\n' +
                              QString::fromLocal8Bit(std::strerror(EIO))));
    QVERIFY(app->docManager().readings().empty());
    QVERIFY(app->mainFrame()->isVisible());
    QCOMPARE(app->docManager().documents().size(), size_t(1));
    QCOMPARE(app->mainFrame()->activeDocument()->title(), QStringLiteral("kept.ncd"));
    QVERIFY(!app->docManager().recentFiles().contains(failing));
}

void tst_BackgroundReading::unusableStartUpFileEndsTheStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.ncd" << QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("a folder") << "folder.ncd" << QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::newRow("a FIFO") << "fifo.ncd" << kNotRegular;
}

void tst_BackgroundReading::unusableStartUpFileEndsTheStart() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QDir(m_fixture.dir.path()).mkdir(QStringLiteral("folder.ncd"));
    const QString fifo = m_fixture.dir.filePath("fifo.ncd");
    QVERIFY(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const FifoWriter writer(fifo);
    const QString good = m_fixture.writeProgram("good.ncd", kProgram);
    MessageBoxWatcher boxes;
    auto app = std::make_unique<CTarvikApp>(m_fixture.settings());
    // Found before the main window shows, whatever was started before it.
    QVERIFY(!app->InitInstance(ProgramRequest::byName({good, m_fixture.dir.filePath(name)})));
    QVERIFY(boxes.waitForText(loadString(Res::kStrOpenFailed) + '\n' + reason));
    QVERIFY(!app->mainFrame()->isVisible());
}

void tst_BackgroundReading::fifosNeverHoldTheViewer_data() {
    QTest::addColumn<bool>("asSubroutine");
    // The fault: the reading waited in the FIFO's open for a writer; its
    // cancel left "0%" and quitting froze the viewer.
    QTest::newRow("the program") << false;
    QTest::newRow("a subroutine file") << true;
}

void tst_BackgroundReading::fifosNeverHoldTheViewer() {
    QFETCH(bool, asSubroutine);
    const QString fifo = m_fixture.dir.filePath("hole.ngc");
    QVERIFY(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const FifoWriter writer(fifo);
    const QString program =
        asSubroutine ? m_fixture.writeProgram("holes.ngc", "o<hole> call\nG0 X1\n") : fifo;
    auto app = m_fixture.start();
    QVERIFY(app);
    MessageBoxWatcher boxes;
    QElapsedTimer timer;
    timer.start();
    // The program itself is refused before any reading starts.
    QCOMPARE(app->docManager().OpenDocumentFile(program), asSubroutine);
    QVERIFY(QTest::qWaitFor([&] { return app->docManager().readings().empty(); }, 1000));
    if (asSubroutine) {
        LoadedProgram* opened = app->mainFrame()->activeDocument();
        QVERIFY(opened);
        const std::vector<Diagnostic>& found = opened->doc().m_path.diagnostics;
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found[0].line, 0);
        QVERIFY(QString::fromStdString(diagnosticText(found[0].message, TextLanguage::English)).contains(kNotRegular));
    } else {
        QVERIFY(boxes.waitForText(loadString(Res::kStrOpenFailed) + '\n' + kNotRegular));
    }
    AppFixture::quit(app);
    QVERIFY2(timer.elapsed() < 1000, QByteArray::number(timer.elapsed()));
}

QTEST_MAIN(tst_BackgroundReading)
#include "tst_BackgroundReading.moc"
