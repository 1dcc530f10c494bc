#include "app/ProgramFileColumns.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>

// Made on first use: the dialog's filters are built from it at start-up.
const QStringList& ProgramFileColumns::gcodeSuffixes() {
    static const QStringList suffixes = {QStringLiteral("nc"),    QStringLiteral("ngc"),
                                         QStringLiteral("gcode"), QStringLiteral("tap"),
                                         QStringLiteral("cnc"),   QStringLiteral("txt")};
    return suffixes;
}

QVariant ProgramFileColumns::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    switch (index.column()) {
    case kSizeColumn:
        return info.isDir() ? QString() : sizeText(info.size());
    case kTypeColumn:
        if (const QString type = typeText(info.filePath()); !type.isEmpty())
            return type;
        break;
    case kDateColumn:
        return dateText(info.lastModified());
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}

// Rounded up, as a file of a few bytes still takes room: only an empty file
// is 0 KB.
QString ProgramFileColumns::sizeText(qint64 bytes) {
    const qint64 kilobytes = bytes <= 0 ? 0 : (bytes - 1) / 1024 + 1;
    return QLocale(QLocale::English).toString(kilobytes) + QStringLiteral(" KB");
}

QString ProgramFileColumns::dateText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString ProgramFileColumns::typeText(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
    const QString suffix = info.suffix().toLower();
    if (suffix == QStringLiteral("ncd"))
        return loadString(Res::kStrReaderNcData);
    if (gcodeSuffixes().contains(suffix))
        return loadString(Res::kStrFileTypeGCode);
    return {};
}
