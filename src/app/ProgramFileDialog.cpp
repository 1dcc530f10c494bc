#include "app/ProgramFileDialog.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

namespace {

// The file system model's columns.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;

constexpr int kNameMinChars = 30; // the Name column's least width, in average characters
constexpr int kCellPadding = 16;  // a cell's margins and the sort mark, in pixels

// The widest text an entry of a column other than the name shows, as the
// file system model writes sizes and dates.
QString widestEntry(int column, const QString& widestType) {
    switch (column) {
    case kSizeColumn:
        return QLocale::system().formattedDataSize(qint64(999) * 1024 * 1024 * 1024);
    case kTypeColumn:
        return widestType;
    default:
        return QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)),
                                          QLocale::ShortFormat);
    }
}

} // namespace

const QString ProgramFileDialog::kTypeName = QStringLiteral("NC Data");
const QStringList ProgramFileDialog::kFilters = {
    kTypeName + QStringLiteral(" (*.ncd)"),
    QStringLiteral("Gｺｰﾄﾞ (*.nc *.ngc *.gcode *.tap *.cnc *.txt)"),
    QStringLiteral("すべてのﾌｧｲﾙ (*)"),
};

namespace {

constexpr int kGCodeFilter = 1;

} // namespace

ProgramFileDialog::ProgramFileDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("fileOpenDialog"));
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowModality(Qt::WindowModal);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters(kFilters);
    suffixFor(kFilters[0]);
    connect(this, &QFileDialog::filterSelected, this, &ProgramFileDialog::suffixFor);
    setIconProvider(&m_typeNames);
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
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);

    const QString widestType = std::max(kTypeName, m_typeNames.type(QFileInfo(QDir::rootPath())),
                                        [&](const QString& a, const QString& b) {
                                            return tree->fontMetrics().horizontalAdvance(a) <
                                                   tree->fontMetrics().horizontalAdvance(b);
                                        });
    int needed = kNameMinChars * tree->fontMetrics().averageCharWidth();
    for (int column = kNameColumn + 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int entry = tree->fontMetrics().horizontalAdvance(widestEntry(column, widestType));
        needed += std::max(header->sectionSizeHint(column), entry + kCellPadding);
    }
    // What the dialog puts beside the list: the side bar, frames and margins.
    const int besideList = sizeHint().width() - tree->sizeHint().width();
    resize(std::max(sizeHint().width(), besideList + needed), sizeHint().height());
}

QString ProgramFileDialog::TypeNames::type(const QFileInfo& info) const {
    if (info.isDir())
        return QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
    if (info.suffix().compare(QStringLiteral("ncd"), Qt::CaseInsensitive) == 0)
        return kTypeName;
    return QFileIconProvider::type(info);
}
