#pragma once

#include "ncdata/MoveRecord.h"
#include "ncdata/NcdBlock.h"
#include "program/ToolPath.h"

class CTarvikDoc;

// The path of an NC data program: one move per record of a motion type, in
// the XY plane for arcs (clockwise for G2, counter-clockwise for G3 whatever
// the sign of R), ending at the block's end after modal fill-in. The dialect
// has no feeds, so none is set and the path says it has none.
ToolPath toolPathOfRecords(const CTarvikDoc& doc);

// The move of the record rec, made by the stored line `line` from before to
// the block's end; false for a record of no motion type (a failed arc, which
// still moves the position).
bool moveOfRecord(const MoveRecord& rec, const NcdPosition& before, const NcdPosition& end,
                  int32_t line, PathMove& move);
