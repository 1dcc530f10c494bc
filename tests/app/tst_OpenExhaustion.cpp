// Out of memory while opening a program in the viewer: the failed-open message
// with the system's reason, and every other open program stays as it was.
// The viewer runs in a child process (this test program started again) that
// limits its own memory once it has started.
#include "AppFixture.h"
#include "support/MessageBoxWatcher.h"
#include "support/ProgramTooLarge.h"

#include "app/CChildFrame.h"
#include "app/DocumentManager.h"
#include "app/LoadedProgram.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "step/CGCodeListWnd.h"
#include "view/CTarvikView.h"

#include <QApplication>
#include <QMdiArea>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* const kChildMode = "--open-under-limit";
const char* const kViewChildMode = "--views-under-limit";
const char* const kListChildMode = "--list-under-limit";

long addressSpaceBytes() {
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

// The child: opens small, then large with headroom MB of address space left,
// and reports the message shown and what stayed open, one fact per line.
int openUnderLimit(const QString& small, const QString& large, long headroom, const QString& ini) {
    // Qt's painting starts threads of its own as it goes; without a malloc
    // arena reserved for each they fit into the limit.
    mallopt(M_ARENA_MAX, 1);
    CTarvikApp app(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    if (!app.InitInstance({ProgramRequest::byName(small)}) || !AppFixture::readingsEnd(app))
        return 3;
    const rlimit limit{rlim_t(addressSpaceBytes() + (headroom << 20)), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 4;
    MessageBoxWatcher boxes;
    const bool started = app.docManager().OpenDocumentFile(large);
    if (!boxes.waitForCount(1))
        return 5;
    const LoadedProgram& kept = *app.docManager().documents().front();
    std::printf("started %d\nmessage %s\nprograms %zu\nframes %lld\nkept %s %zu %d\n", started,
                boxes.texts().join("|").toUtf8().constData(), app.docManager().documents().size(),
                static_cast<long long>(app.mainFrame()->mdiArea()->subWindowList().size()),
                kept.title().toUtf8().constData(), kept.doc().m_lines.size(),
                kept.IsGCodeListOpen());
    return 0;
}

// The child: opens a program of two million moves, leaves 64 MB of address
// space, then asks for the top view and the machining figures, both of which
// need the program's path made again; reports what was shown and kept.
int viewsUnderLimit(const QString& program, const QString& ini) {
    mallopt(M_ARENA_MAX, 1);
    CTarvikApp app(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    if (!app.InitInstance({ProgramRequest::byName(program)}) || !AppFixture::readingsEnd(app))
        return 3;
    LoadedProgram& loaded = *app.docManager().documents().front();
    CTarvikView* view = loaded.frame()->view();
    const rlimit limit{rlim_t(addressSpaceBytes() + (64L << 20)), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 4;
    MessageBoxWatcher boxes;
    view->OnViewTop();
    if (!boxes.waitForCount(1))
        return 5;
    loaded.OnViewInfo();
    if (!boxes.waitForCount(2))
        return 6;
    std::printf("message %s\nview %d\nprograms %zu\n", boxes.texts().join("|").toUtf8().constData(),
                static_cast<int>(view->planeView()), app.docManager().documents().size());
    return 0;
}

// The child: opens a program of millions of lines, closes its list window,
// leaves 16 MB of address space and opens the list again; reports what it
// shows once its window has been laid out and painted.
int listUnderLimit(const QString& program, const QString& ini) {
    mallopt(M_ARENA_MAX, 1);
    // Qt's painting converts images on threads of its pool and waits for
    // them; a thread that cannot start holds it for ever. Small stacks let
    // them start within the limit.
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, 256 << 10);
    pthread_setattr_default_np(&small);
    CTarvikApp app(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    if (!app.InitInstance({ProgramRequest::byName(program)}) || !AppFixture::readingsEnd(app))
        return 3;
    LoadedProgram& loaded = *app.docManager().documents().front();
    loaded.gcodeList()->close();
    if (!QTest::qWaitFor([&] { return !loaded.IsGCodeListOpen(); }))
        return 4;
    const rlimit limit{rlim_t(addressSpaceBytes() + (16L << 20)), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 5;
    MessageBoxWatcher boxes;
    loaded.OnViewGCodeList();
    CGCodeListWnd* list = loaded.gcodeList();
    if (!list || !QTest::qWaitForWindowExposed(list))
        return 6;
    list->selectLine(int(loaded.doc().m_lines.size()) - 1);
    QTest::qWait(200); // the layout and the paints that follow
    list->list()->viewport()->repaint();
    std::printf("message %s\nrows %d\nselected %d\n", boxes.texts().join("|").toUtf8().constData(),
                list->list()->model()->rowCount(), list->selectedLine());
    return 0;
}

} // namespace

class tst_OpenExhaustion : public QObject {
    Q_OBJECT
private slots:
    void failedOpenKeepsTheOthers_data();
    void failedOpenKeepsTheOthers();
    // Regression: the first plane view or the figures of a large NC data
    // program ended the viewer when their path could not be allocated.
    void viewsWithoutMemoryKeepTheProgram();
    // Regression: the list window of a very long program was laid out row by
    // row, and the viewer crashed when that memory ran short.
    void listWindowTakesNoMemoryPerLine();
};

void tst_OpenExhaustion::failedOpenKeepsTheOthers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line"); // empty: 200,000 half circles
    QTest::addColumn<int>("headroom");    // MB of address space left
    QTest::newRow("NC data") << "large.ncd" << QByteArray("N1") << 384;
    QTest::newRow("standard G-code") << "large.nc" << QByteArray("G1X1") << 384;
    // The fault: the threads that compute the arcs' points for the first
    // picture ran out of memory where nothing caught it: the viewer aborted.
    QTest::newRow("NC data arcs, read but not drawn") << "arcs.ncd" << QByteArray() << 160;
}

void tst_OpenExhaustion::failedOpenKeepsTheOthers() {
#ifdef DOVRELIN_SANITIZED
    QSKIP("a sanitized program cannot run under a memory limit");
#endif
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    QFETCH(int, headroom);
    AppFixture fixture;
    const QString small = fixture.writeProgram("small.ncd", "N0010G00X10.Y10.\nN0020G01X40.\n");
    const QString large = fixture.dir.filePath(name);
    if (line.isEmpty())
        QVERIFY(!fixture
                     .writeProgram(name, "N0001G0X0Y0Z10.\n" + QByteArray("N0002G2X1000.Y0R500.\n"
                                                                          "N0003G2X0Y0R500.\n")
                                                                   .repeated(100000))
                     .isEmpty());
    else
        QVERIFY(writeProgramTooLarge(large, line));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {kChildMode, small, large, QString::number(headroom), fixture.iniPath()});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString expected =
        QStringLiteral("started 1\nmessage %1\n%2\nprograms 1\nframes 1\n"
                       "kept small.ncd 2 1\n")
            .arg(loadString(Res::kStrOpenFailed), QString::fromLocal8Bit(std::strerror(ENOMEM)));
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), expected);
}

void tst_OpenExhaustion::viewsWithoutMemoryKeepTheProgram() {
#ifdef DOVRELIN_SANITIZED
    QSKIP("a sanitized program cannot run under a memory limit");
#endif
    AppFixture fixture;
    QByteArray program;
    for (int i = 0; i < 2'000'000; ++i)
        program += "N0001G01X1.\n";
    const QString path = fixture.writeProgram("moves.ncd", program);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kViewChildMode, path, fixture.iniPath()});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString memory = loadString(Res::kStrOutOfMemory);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
             QStringLiteral("message %1|%1\nview %2\nprograms 1\n")
                 .arg(memory)
                 .arg(static_cast<int>(PlaneView::Iso)));
}

void tst_OpenExhaustion::listWindowTakesNoMemoryPerLine() {
#ifdef DOVRELIN_SANITIZED
    QSKIP("a sanitized program cannot run under a memory limit");
#endif
    constexpr int kLines = 5'000'000;
    AppFixture fixture;
    const QString path = fixture.writeProgram("long.ncd", QByteArray("N1\n").repeated(kLines));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kListChildMode, path, fixture.iniPath()});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()),
             QStringLiteral("message \nrows %1\nselected %2\n").arg(kLines).arg(kLines - 1));
}

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    if (argc == 6 && std::strcmp(argv[1], kChildMode) == 0)
        return openUnderLimit(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                              std::atol(argv[4]), QString::fromLocal8Bit(argv[5]));
    if (argc == 4 && std::strcmp(argv[1], kViewChildMode) == 0)
        return viewsUnderLimit(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], kListChildMode) == 0)
        return listUnderLimit(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    tst_OpenExhaustion test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_OpenExhaustion.moc"
