#pragma once

#include "simulation/CutterSweep.h"
#include "simulation/HeightField.h"

// What one move does to the cells of a field within the tile.
// Removes the material the tool sweeps through.
void cutAlong(const CutterSweep& sweep, HeightField& field, const CellRange& tile);
// How deep the tool runs into the material left, mm: 0 when it stays clear.
// Removes nothing.
double intrusionAlong(const CutterSweep& sweep, const HeightField& field, const CellRange& tile);
