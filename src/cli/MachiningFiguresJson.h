#pragma once

#include "figures/MachiningFigures.h"

#include <string>

// The figures as one JSON object on one line, for dovrelin-cli info --json:
// raw values (mm, seconds, mm/min, rpm), lines 1-based, null for a time that
// is not wholly known and for extents and ranges that do not exist.
std::string machiningFiguresJson(const MachiningFigures& figures);
