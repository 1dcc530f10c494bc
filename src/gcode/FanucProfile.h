#pragma once

#include "gcode/DialectProfile.h"

// The Fanuc family of milling controls (0i, 30i and the controls that follow
// their codes) with Custom Macro B, as their factory parameters set them.
const DialectProfile& fanucProfile();
