#include "AppFixture.h"

#include "app/ProgramFileColumns.h"
#include "app/ProgramFileDialog.h"
#include "res/ResourceIds.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <functional>

// The File Open dialog as a user meets it: Qt's own texts in Japanese whatever
// the locale, every column of the detail view showing its entries whole, in
// the Japanese form, and the last folder and filter kept in the settings.
class tst_OpenDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textsInJapanese();
    void columnsFitTheirEntries();
    void columnTexts_data();
    void columnTexts();
    void lastFolderAndFilterKept();

private:
    // Opens the dialog with Ctrl+O on a started viewer, runs check on it
    // while it is shown, then cancels it, unless check accepted it.
    void inOpenDialog(const std::function<void(ProgramFileDialog&)>& check);
    // The dialog's list showing folder, loaded; its rows read through the
    // dialog's columns.
    static const QAbstractProxyModel* showFolder(ProgramFileDialog& dialog, const QString& folder);

    AppFixture m_fixture;
};

void tst_OpenDialog::initTestCase() {
    // The suite runs under the C locale, so a translation chosen by the
    // locale would not be found.
    QVERIFY(QLocale::system().language() != QLocale::Japanese);
    QDir(m_fixture.dir.path()).mkdir(QStringLiteral("a folder"));
    m_fixture.writeProgram(QStringLiteral("bracket.ncd"), "G00X1\n");
}

void tst_OpenDialog::inOpenDialog(const std::function<void(ProgramFileDialog&)>& check) {
    std::unique_ptr<CTarvikApp> app = m_fixture.start();
    QVERIFY(app);
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<ProgramFileDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<ProgramFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        check(*dialog);
        checked = true;
        if (dialog->isVisible())
            dialog->reject();
    });
    app->mainFrame()->activateWindow();
    QTest::keyClick(app->mainFrame(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(checked);
    QVERIFY(AppFixture::readingsEnd(*app));
    AppFixture::quit(app);
}

void tst_OpenDialog::textsInJapanese() {
    inOpenDialog([](ProgramFileDialog& dialog) {
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("開く(&O)"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        const auto label = [&](const char* name) {
            return dialog.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(label("lookInLabel"), QStringLiteral("アドレス:"));
        QCOMPARE(label("fileNameLabel"), QStringLiteral("ファイル名(&N):"));
        QCOMPARE(label("fileTypeLabel"), QStringLiteral("ファイルの種類:"));
    });
}

const QAbstractProxyModel* tst_OpenDialog::showFolder(ProgramFileDialog& dialog,
                                                      const QString& folder) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->isVisible())
        return nullptr;
    auto* shown = qobject_cast<const QAbstractProxyModel*>(tree->model());
    auto* files = shown ? qobject_cast<QFileSystemModel*>(shown->sourceModel()) : nullptr;
    if (!files)
        return nullptr;
    bool loaded = false;
    const QMetaObject::Connection watch =
        connect(files, &QFileSystemModel::directoryLoaded, &dialog, [&] { loaded = true; });
    dialog.setDirectory(folder);
    const bool waited = QTest::qWaitFor([&] { return loaded; });
    disconnect(watch);
    return waited ? shown : nullptr;
}

void tst_OpenDialog::columnsFitTheirEntries() {
    const QString folder = m_fixture.dir.path();
    inOpenDialog([&](ProgramFileDialog& dialog) {
        const QAbstractProxyModel* shown = showFolder(dialog, folder);
        QVERIFY(shown);
        auto* files = qobject_cast<QFileSystemModel*>(shown->sourceModel());
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QTRY_COMPARE(files->rowCount(files->index(folder)), 2);
        const QModelIndex program =
            shown->mapFromSource(files->index(QDir(folder).filePath("bracket.ncd")));
        const QModelIndex subfolder =
            shown->mapFromSource(files->index(QDir(folder).filePath("a folder")));

        QHeaderView* header = tree->header();
        QTRY_VERIFY(header->length() <= tree->viewport()->width()); // nothing runs off the right
        for (int column = 1; column < header->count(); ++column) {
            const QString title = shown->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(title));
            for (const QModelIndex& row : {program, subfolder}) {
                const QString text = row.siblingAtColumn(column).data().toString();
                QVERIFY2(tree->fontMetrics().horizontalAdvance(text) < header->sectionSize(column),
                         qPrintable(title + ": " + text));
            }
        }
        QVERIFY(header->sectionSize(0) >= 30 * tree->fontMetrics().averageCharWidth());
    });
}

void tst_OpenDialog::columnTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes"); // -1: a folder
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("type");
    QTest::newRow("NC data") << "PART.NCD" << 6 << "1 KB"
                             << "NCﾃﾞｰﾀ";
    // Regression: the system named .ngc a game cartridge ROM.
    QTest::newRow("standard G-code") << "pocket.ngc" << 12 * 1024 << "12 KB"
                                     << "Gｺｰﾄﾞ";
    QTest::newRow("a byte more") << "side.tap" << 12 * 1024 + 1 << "13 KB"
                                 << "Gｺｰﾄﾞ";
    QTest::newRow("empty") << "blank.CNC" << 0 << "0 KB"
                           << "Gｺｰﾄﾞ";
    QTest::newRow("thousands") << "long.nc" << 1234 * 1024 << "1,234 KB"
                               << "Gｺｰﾄﾞ";
    QTest::newRow("a folder") << "programs" << -1 << ""
                              << "フォルダー";
}

void tst_OpenDialog::columnTexts() {
    QFETCH(QString, name);
    QFETCH(int, bytes);
    QFETCH(QString, size);
    QFETCH(QString, type);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(name);
    if (bytes < 0) {
        QVERIFY(QDir(folder.path()).mkdir(name));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'G'));
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime(QDate(2027, 1, 1), QTime(15, 30, 12)),
                                 QFileDevice::FileModificationTime));
    }
    inOpenDialog([&](ProgramFileDialog& dialog) {
        dialog.selectNameFilter(ProgramFileDialog::kFilters[2]); // every file listed
        const QAbstractProxyModel* shown = showFolder(dialog, folder.path());
        QVERIFY(shown);
        auto* files = qobject_cast<QFileSystemModel*>(shown->sourceModel());
        const QModelIndex row = shown->mapFromSource(files->index(path));
        QVERIFY(row.isValid());
        QCOMPARE(row.siblingAtColumn(ProgramFileColumns::kSizeColumn).data().toString(), size);
        QCOMPARE(row.siblingAtColumn(ProgramFileColumns::kTypeColumn).data().toString(), type);
        if (bytes >= 0)
            QCOMPARE(row.siblingAtColumn(ProgramFileColumns::kDateColumn).data().toString(),
                     QStringLiteral("2027/01/01 15:30"));
    });
}

// The folder and filter a file was opened from are where the next Open
// dialog starts, in this run and the next; a folder gone since is left out.
void tst_OpenDialog::lastFolderAndFilterKept() {
    const QString folder = QDir(m_fixture.dir.path()).filePath(QStringLiteral("a folder"));
    const QString program = QDir(folder).filePath(QStringLiteral("drill.txt"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("G0 X1\n");
    file.close();
    inOpenDialog([&](ProgramFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        types->setCurrentIndex(1); // as the user picks it
        emit types->activated(1);
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(program);
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Open)
            ->click();
        QVERIFY(!dialog.isVisible());
    });
    const std::unique_ptr<QSettings> stored = m_fixture.settings();
    QCOMPARE(stored->value("Settings/OpenFolder").toString(), folder);
    QCOMPARE(stored->value("Settings/OpenFilter"), QVariant(1));
    inOpenDialog([&](ProgramFileDialog& dialog) {
        QCOMPARE(dialog.directory().absolutePath(), folder);
        QCOMPARE(dialog.selectedNameFilter(), ProgramFileDialog::kFilters[1]);
    });
    stored->setValue("Settings/OpenFolder", QDir(folder).filePath(QStringLiteral("gone")));
    stored->setValue("Settings/OpenFilter", 7);
    stored->sync();
    inOpenDialog([&](ProgramFileDialog& dialog) {
        QVERIFY(dialog.directory().absolutePath() != QDir(folder).filePath(QStringLiteral("gone")));
        QCOMPARE(dialog.selectedNameFilter(), ProgramFileDialog::kFilters[0]);
    });
    stored->remove("Settings");
}

QTEST_MAIN(tst_OpenDialog)
#include "tst_OpenDialog.moc"
