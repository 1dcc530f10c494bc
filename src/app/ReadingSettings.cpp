#include "app/ReadingSettings.h"

#include "document/CTarvikDoc.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QFile>
#include <QSettings>

namespace {

const QString kIncrement = QStringLiteral("increment");
const QString kMillimetre = QStringLiteral("mm");

QString key(int name) {
    return loadString(Res::kStrSectionSettings) + QLatin1Char('/') + loadString(name);
}

} // namespace

ReadingSettings ReadingSettings::load(QSettings& settings) {
    ReadingSettings loaded;
    if (settings.value(key(Res::kStrNoPointUnit)).toString() == kMillimetre)
        loaded.noPointUnit = NoPointUnit::Millimetre;
    loaded.subprogramFolders = settings.value(key(Res::kStrSubprogramFolders)).toStringList();
    loaded.subprogramFolders.removeAll(QString());
    bool ok = false;
    const double clearance = settings.value(key(Res::kStrPeckClearance)).toDouble(&ok);
    if (ok && clearance >= 0 && clearance <= kMaxPeckClearance)
        loaded.peckClearance = clearance;
    return loaded;
}

void ReadingSettings::store(QSettings& settings) const {
    settings.setValue(key(Res::kStrNoPointUnit),
                      noPointUnit == NoPointUnit::Millimetre ? kMillimetre : kIncrement);
    settings.setValue(key(Res::kStrSubprogramFolders), subprogramFolders);
    settings.setValue(key(Res::kStrPeckClearance), peckClearance);
    settings.sync();
}

void ReadingSettings::applyTo(ReadOptions& options) const {
    options.noPoint = noPointUnit;
    for (const QString& folder : subprogramFolders)
        options.subprogramFolders.push_back(QFile::encodeName(folder).toStdString());
    options.peckClearance = peckClearance;
}
