// Writing a program's bytes to a file, whole or not at all.
#include "../support/ByteLiteral.h"
#include "program/FileSaving.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool write(const QString& path, const QByteArray& bytes, std::string* reason = nullptr) {
    return writeWholeFile(QFile::encodeName(path).toStdString(),
                          std::string_view(bytes.constData(), size_t(bytes.size())), reason);
}

// A limit on the size of files this process may write, as a full disk stops a write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int);
};

} // namespace

class tst_FileSaving : public QObject {
    Q_OBJECT
private slots:
    void writesTheBytesExactly_data();
    void writesTheBytesExactly();
    void keepsTheModeOfTheFileReplaced();
    void aFailingWriteLeavesTheOldFileWhole();
    void missingFolder();
    void deviceWrittenDirectly();
};

void tst_FileSaving::writesTheBytesExactly_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("new file, mixed line ends, NUL and Shift-JIS")
        << false << bytes("%\r\nO1(\x83\x65)\nG00\0X1\rM30\n%");
    QTest::newRow("over a longer file") << true << QByteArray("O2\n");
    QTest::newRow("empty") << true << QByteArray();
}

void tst_FileSaving::writesTheBytesExactly() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.nc");
    if (exists)
        QVERIFY(write(path, QByteArray(5000, 'x')));
    QVERIFY(write(path, bytes));
    QCOMPARE(contents(path), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saved.nc"});
}

void tst_FileSaving::keepsTheModeOfTheFileReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.nc");
    QVERIFY(write(path, "old"));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QVERIFY(write(path, "new"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void tst_FileSaving::aFailingWriteLeavesTheOldFileWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.nc");
    const QByteArray old = "%\nO1\nM30\n%\n";
    QVERIFY(write(path, old));
    std::string reason;
    {
        const FileSizeLimit limit(4096);
        QVERIFY(!write(path, QByteArray(100000, 'G'), &reason));
    }
    QVERIFY(!reason.empty());
    QCOMPARE(contents(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.nc"});
}

void tst_FileSaving::missingFolder() {
    std::string reason;
    QVERIFY(!write("/nonexistent-folder/p.nc", "O1\n", &reason));
    QCOMPARE(QString::fromStdString(reason), QString::fromLocal8Bit(std::strerror(ENOENT)));
}

void tst_FileSaving::deviceWrittenDirectly() {
    QVERIFY(write("/dev/null", "O1\n"));
}

QTEST_APPLESS_MAIN(tst_FileSaving)
#include "tst_FileSaving.moc"
