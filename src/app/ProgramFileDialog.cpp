#include "app/ProgramFileDialog.h"

#include "app/ProgramFileColumns.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSettings>
#include <QTreeView>

namespace {

constexpr int kNameMinChars = 30; // the Name column's least width, in average characters
constexpr int kCellPadding = 16;  // a cell's margins and the sort mark, in pixels
constexpr int kGCodeFilter = 1;

// The widest text an entry of a column other than the name shows.
QString widestEntry(int column, const QString& widestType) {
    switch (column) {
    case ProgramFileColumns::kSizeColumn:
        return ProgramFileColumns::sizeText(qint64(999'999'999) * 1024);
    case ProgramFileColumns::kTypeColumn:
        return widestType;
    default:
        return ProgramFileColumns::dateText(QDateTime(QDate(2000, 12, 28), QTime(23, 59)));
    }
}

QString gcodeFilter() {
    QStringList patterns;
    for (const QString& suffix : ProgramFileColumns::gcodeSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return QStringLiteral("Gｺｰﾄﾞ (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString settingsKey(int nameId) {
    return loadString(Res::kStrSectionSettings) + QLatin1Char('/') + loadString(nameId);
}

} // namespace

const QStringList ProgramFileDialog::kFilters = {
    QStringLiteral("NC Data (*.ncd)"),
    gcodeFilter(),
    QStringLiteral("すべてのﾌｧｲﾙ (*)"),
};

ProgramFileDialog::ProgramFileDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("fileOpenDialog"));
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowModality(Qt::WindowModal);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters(kFilters);
    suffixFor(kFilters[0]);
    connect(this, &QFileDialog::filterSelected, this, &ProgramFileDialog::suffixFor);
    setProxyModel(new ProgramFileColumns(this));
    setViewMode(QFileDialog::Detail);
    fitColumns();
}

void ProgramFileDialog::preselect(const ProgramRequest& file) {
    const bool standard = file.dialect != Dialect::NcData;
    const QString& filter = kFilters[standard ? kGCodeFilter : 0];
    selectNameFilter(filter);
    suffixFor(filter);
    setDirectory(QFileInfo(file.path).absolutePath());
    selectFile(file.path);
}

void ProgramFileDialog::suffixFor(const QString& filter) {
    // A name typed without an extension is an NC data file's only under its filter.
    setDefaultSuffix(filter == kFilters[0] ? QStringLiteral("ncd") : QString());
}

void ProgramFileDialog::showLastPlace(QSettings& settings) {
    const QString folder = settings.value(settingsKey(Res::kStrOpenFolder)).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        setDirectory(folder);
    bool ok = false;
    const int filter = settings.value(settingsKey(Res::kStrOpenFilter)).toInt(&ok);
    if (ok && filter >= 0 && filter < kFilters.size()) {
        selectNameFilter(kFilters[filter]);
        suffixFor(kFilters[filter]);
    }
}

void ProgramFileDialog::keepPlace(QSettings& settings) const {
    const QStringList files = selectedFiles();
    const QString folder =
        files.isEmpty() ? directory().absolutePath() : QFileInfo(files.first()).absolutePath();
    settings.setValue(settingsKey(Res::kStrOpenFolder), folder);
    settings.setValue(settingsKey(Res::kStrOpenFilter),
                      static_cast<int>(kFilters.indexOf(selectedNameFilter())));
    settings.sync();
}

ProgramRequest ProgramFileDialog::chosenProgram() const {
    const QStringList files = selectedFiles();
    const QString path = files.isEmpty() ? QString() : files.first();
    if (selectedNameFilter() == kFilters[kGCodeFilter])
        return {path, Dialect::Standard};
    return ProgramRequest::byName(path);
}

// Size, type and date as wide as their widest entry, the name taking the
// rest; the dialog grows so that the name keeps a readable width.
void ProgramFileDialog::fitColumns() {
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ProgramFileColumns::kNameColumn, QHeaderView::Stretch);

    QString widestType;
    for (const QString& type :
         {loadString(Res::kStrReaderNcData), loadString(Res::kStrFileTypeGCode),
          ProgramFileColumns::typeText(QDir::rootPath())}) {
        if (tree->fontMetrics().horizontalAdvance(type) >
            tree->fontMetrics().horizontalAdvance(widestType))
            widestType = type;
    }
    int needed = kNameMinChars * tree->fontMetrics().averageCharWidth();
    for (int column = ProgramFileColumns::kNameColumn + 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int entry = tree->fontMetrics().horizontalAdvance(widestEntry(column, widestType));
        needed += std::max(header->sectionSizeHint(column), entry + kCellPadding);
    }
    // What the dialog puts beside the list: the side bar, frames and margins.
    const int besideList = sizeHint().width() - tree->sizeHint().width();
    resize(std::max(sizeHint().width(), besideList + needed), sizeHint().height());
}
