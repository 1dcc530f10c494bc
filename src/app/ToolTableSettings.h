#pragma once

#include "program/ToolTable.h"

class QSettings;

// The viewer's tool table, kept in the settings as the tool table's text
// ("Settings/Tools"); a line that cannot be read is left out.
namespace ToolTableSettings {
ToolTable load(QSettings& settings);
void store(QSettings& settings, const ToolTable& tools);
} // namespace ToolTableSettings
