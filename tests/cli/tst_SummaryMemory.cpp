// Commands that only count or add up the moves of a program keep none of
// them: their peak memory, measured in a child process, stays within 100 MB
// beyond the file's bytes and its line index, however many moves it makes.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {

constexpr qint64 kAllowance = 100LL << 20;
constexpr qint64 kIndexBytesPerLine = 5;

// Writes head, then body count times; false when the file cannot be written.
bool writeProgram(const QString& path, const QByteArray& head, const QByteArray& body, int count) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() &&
           file.write(body.repeated(count)) == body.size() * count;
}

// The peak resident bytes of one run of dovrelin-cli, its output dropped;
// -1 when it did not run to a good end.
qint64 peakResidentBytes(const QStringList& args) {
    std::vector<QByteArray> texts{QByteArray(DOVRELIN_CLI)};
    for (const QString& arg : args)
        texts.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

class tst_SummaryMemory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void countingKeepsNoMoves_data();
    void countingKeepsNoMoves();

private:
    QTemporaryDir m_dir;
};

void tst_SummaryMemory::initTestCase() {
#ifdef DOVRELIN_SANITIZED
    QSKIP("a sanitized program's memory says nothing of the program's own");
#endif
    // Ten million moves from a few thousand lines of drilling cycles, and
    // two million NC data records.
    QVERIFY(writeProgram(m_dir.filePath("drilling.nc"), "G91 G0 Z5\n",
                         "G81 X0.001 Z-1 R1 F100 L1000\n", 3333));
    QVERIFY(writeProgram(m_dir.filePath("records.ncd"), "", "N0001G1X5.Y-5.Z1.\r\n", 2'000'000));
}

void tst_SummaryMemory::countingKeepsNoMoves_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("args"); // before the file name
    QTest::newRow("path --summary, 10,000,000 moves")
        << "drilling.nc" << 3334 << QStringList{"path", "--summary"};
    QTest::newRow("info, 10,000,000 moves") << "drilling.nc" << 3334 << QStringList{"info"};
    QTest::newRow("path --summary, NC data")
        << "records.ncd" << 2'000'000 << QStringList{"path", "--summary"};
    QTest::newRow("info, NC data") << "records.ncd" << 2'000'000 << QStringList{"info"};
}

void tst_SummaryMemory::countingKeepsNoMoves() {
    QFETCH(QString, file);
    QFETCH(int, lines);
    QFETCH(QStringList, args);
    const QString path = m_dir.filePath(file);
    const qint64 peak = peakResidentBytes(args << path);
    QVERIFY(peak > 0);
    const qint64 limit = QFile(path).size() + lines * kIndexBytesPerLine + kAllowance;
    QVERIFY2(peak <= limit,
             qPrintable(QString("peak %1 MB, allowed %2 MB").arg(peak >> 20).arg(limit >> 20)));
}

QTEST_GUILESS_MAIN(tst_SummaryMemory)
#include "tst_SummaryMemory.moc"
