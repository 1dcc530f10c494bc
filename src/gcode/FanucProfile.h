#pragma once

#include "gcode/DialectProfile.h"

// The Fanuc family of milling controls (0i, 30i) with Custom Macro B, as
// their factory parameters set them, and the controls that follow their codes
// (Haas, Mitsubishi, Brother, Makino and others).
const DialectProfile& fanucProfile();
