#include "gcode/DialectProfile.h"

#include <algorithm>

const GCodeSpec* DialectProfile::find(GCode code) const {
    const auto it = std::ranges::find(gCodes, code, &GCodeSpec::code);
    return it == gCodes.end() ? nullptr : &*it;
}

const MCodeSpec* DialectProfile::find(MCode code) const {
    const auto it = std::ranges::find(mCodes, code, &MCodeSpec::code);
    return it == mCodes.end() ? nullptr : &*it;
}

int DialectProfile::workSystem(GCode code) const {
    return static_cast<int>(std::ranges::find(workSystems, code) - workSystems.begin()) + 1;
}
