#pragma once

#include "program/ToolPath.h"

class CTarvikDoc;

// The path of an NC data program: one move per record of a motion type, in
// the XY plane for arcs (clockwise for G2, counter-clockwise for G3 whatever
// the sign of R), ending at the block's end after modal fill-in. The dialect
// has no feeds, so none is set and the path says it has none.
ToolPath toolPathOfRecords(const CTarvikDoc& doc);
