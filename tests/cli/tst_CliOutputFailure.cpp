// Outputs that do not take what is written: a device that is always full and
// a file system that is. Every command says so in one line and exits 2; a
// picture that cannot be written leaves no file (and an older one as it was).
#include "CliRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>

namespace {

const QByteArray kNoSpace = "No space left on device";

// count moves of a standard program: some 20 bytes each on standard output.
QByteArray standardProgram(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "G1 X" + QByteArray::number(i % 100) + " Y1 F100\n";
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

class tst_CliOutputFailure : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void standardOutputFailuresAreReported_data();
    void standardOutputFailuresAreReported();
    void failedPicturesLeaveNoFile_data();
    void failedPicturesLeaveNoFile();

private:
    // Fills the mounted file system to its last byte.
    bool fillDisk() const;
    // path, or for "full disk" a file on the full file system; empty when no
    // file system can be mounted here.
    QString fullDiskOr(const QString& path) const;

    QTemporaryDir m_dir;
    QString m_large;
    QString m_small;
    QString m_fullDisk; // a mounted file system without a free byte, or empty
};

void tst_CliOutputFailure::initTestCase() {
    m_large = m_dir.filePath("large.ngc");
    m_small = m_dir.filePath("small.ngc");
    QVERIFY(writeFile(m_large, standardProgram(200000)));
    QVERIFY(writeFile(m_small, standardProgram(2)));
    const QString mountPoint = m_dir.filePath("full");
    QVERIFY(QDir().mkdir(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        return;
    m_fullDisk = mountPoint;
    QVERIFY(fillDisk());
}

bool tst_CliOutputFailure::fillDisk() const {
    QFile filler(m_fullDisk + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

void tst_CliOutputFailure::cleanupTestCase() {
    if (!m_fullDisk.isEmpty())
        ::umount(QFile::encodeName(m_fullDisk).constData());
}

QString tst_CliOutputFailure::fullDiskOr(const QString& path) const {
    return path == "full disk" ? (m_fullDisk.isEmpty() ? QString() : m_fullDisk + "/out") : path;
}

void tst_CliOutputFailure::standardOutputFailuresAreReported_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("args"); // "large" and "small" name the programs
    // The fault: a long output to a full disk kept its first 64 KB and exited 0.
    QTest::newRow("path, long") << "/dev/full" << QStringList{"path", "large"};
    QTest::newRow("path, long, full disk") << "full disk" << QStringList{"path", "large"};
    QTest::newRow("path --summary") << "/dev/full" << QStringList{"path", "small", "--summary"};
    QTest::newRow("info") << "/dev/full" << QStringList{"info", "small"};
    QTest::newRow("info --json, full disk")
        << "full disk" << QStringList{"info", "small", "--json"};
    QTest::newRow("records") << "/dev/full" << QStringList{"records", "small", "--dialect", "ncd"};
    QTest::newRow("--version") << "/dev/full" << QStringList{"--version"};
}

void tst_CliOutputFailure::standardOutputFailuresAreReported() {
    QFETCH(QString, target);
    QFETCH(QStringList, args);
    target = fullDiskOr(target);
    if (target.isEmpty())
        QSKIP("no file system can be mounted here");
    args.replaceInStrings(QRegularExpression("^large$"), m_large);
    args.replaceInStrings(QRegularExpression("^small$"), m_small);
    const CliRun run =
        runProgram("/bin/sh", QStringList{"-c", "out=$1; shift; exec \"$@\" > \"$out\"", "sh",
                                          target, DOVRELIN_CLI} +
                                  args);
    if (target.startsWith(m_dir.path()))
        QFile::remove(target);
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, "dovrelin-cli: standard output: " + kNoSpace + "\n");
}

void tst_CliOutputFailure::failedPicturesLeaveNoFile_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("older"); // an older picture lies there first
    QTest::newRow("device") << "/dev/full" << false;
    // The fault: an empty PNG was left behind, with exit 0.
    QTest::newRow("full disk") << "full disk" << false;
    QTest::newRow("full disk, older picture") << "full disk" << true;
}

void tst_CliOutputFailure::failedPicturesLeaveNoFile() {
    QFETCH(QString, output);
    QFETCH(bool, older);
    output = fullDiskOr(output);
    if (output.isEmpty())
        QSKIP("no file system can be mounted here");
    if (older) {
        QVERIFY(QFile::remove(m_fullDisk + "/filler"));
        QVERIFY(writeFile(output, "older picture"));
        QVERIFY(fillDisk());
    }
    const CliRun run = runCli({"render", m_large, "-o", output, "--size", "1000x1000"});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(kNoSpace), run.err.constData());
    if (output.startsWith("/dev/"))
        return;
    if (older) {
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("older picture"));
        QVERIFY(file.remove());
    }
    QCOMPARE(QDir(m_fullDisk).entryList(QDir::Files), QStringList{"filler"});
}

QTEST_GUILESS_MAIN(tst_CliOutputFailure)
#include "tst_CliOutputFailure.moc"
