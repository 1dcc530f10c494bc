#pragma once

#include "figures/MoveTiming.h"

class QSettings;

// The machine's rapid rate and tool change time that the machining time is
// estimated with, kept as the integers "Settings/RapidRate" (mm/min, above
// 0) and "Settings/ToolChangeTime" (seconds, 0 or more). A value missing or
// outside its range reads as the default: 5,000 mm/min and 10 s.
namespace MachiningSettings {

constexpr int kMaxRapidRate = 1000000;   // mm/min
constexpr int kMaxToolChangeTime = 3600; // s

MachiningOptions load(QSettings& settings);
void store(QSettings& settings, const MachiningOptions& options);

} // namespace MachiningSettings
