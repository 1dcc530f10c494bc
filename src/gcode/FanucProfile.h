#pragma once

#include "gcode/DialectProfile.h"

// Fanuc 0i/30i-class milling with the factory parameters, and the controls
// that follow its codes (Haas, Mitsubishi, Brother, Makino and others).
const DialectProfile& fanucProfile();
