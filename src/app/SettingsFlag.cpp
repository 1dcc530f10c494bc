#include "app/SettingsFlag.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QSettings>

namespace SettingsFlag {

namespace {

QString key(int nameId) {
    return loadString(Res::kStrSectionSettings) + QLatin1Char('/') + loadString(nameId);
}

// A first picture that shows the whole program, where the tool's centre
// runs, and a grid that gives the free view its floor are what a new user
// expects.
bool byDefault(int nameId) {
    return nameId == Res::kStrFitOnOpen || nameId == Res::kStrGrid ||
           nameId == Res::kStrShowToolCentre;
}

} // namespace

bool load(QSettings& settings, int nameId) {
    return settings.value(key(nameId), byDefault(nameId) ? 1 : 0).toInt() != 0;
}

void store(QSettings& settings, int nameId, bool on) {
    settings.setValue(key(nameId), on ? 1 : 0);
    settings.sync();
}

} // namespace SettingsFlag
