#pragma once

#include "gcode/DialectProfile.h"

// RS-274/NGC for milling, as CAM systems and hand-written programs use it.
const DialectProfile& rs274ngcProfile();
