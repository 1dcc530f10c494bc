#include "app/ToolTableSettings.h"

#include "program/ToolTableText.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QSettings>

namespace ToolTableSettings {

namespace {

QString key() {
    return loadString(Res::kStrSectionSettings) + QLatin1Char('/') + loadString(Res::kStrToolTable);
}

} // namespace

ToolTable load(QSettings& settings) {
    const QByteArray text = settings.value(key()).toString().toUtf8();
    return readToolTable(std::string_view(text.constData(), size_t(text.size()))).tools;
}

void store(QSettings& settings, const ToolTable& tools) {
    settings.setValue(key(), QString::fromStdString(toolTableText(tools)));
    settings.sync();
}

} // namespace ToolTableSettings
