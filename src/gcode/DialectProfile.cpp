#include "gcode/DialectProfile.h"

#include <algorithm>

int DialectProfile::workSystem(GCode code) const {
    return static_cast<int>(std::ranges::find(workSystems, code) - workSystems.begin()) + 1;
}
