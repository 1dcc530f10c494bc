#pragma once

#include "ncdata/BlockParser.h"

#include <string_view>

// The position the NC data reader carries from block to block, in program
// units; every program starts at the origin.
struct NcdPosition {
    double x = 0;
    double y = 0;
    double z = 0;
};

// One NC data line as the reader takes it: its motion type and words, and the
// block's end after modal fill-in.
struct NcdBlock {
    MoveType type = MOVE_NONE;
    unsigned flags = 0; // WORD_* of the words present
    BlockWords words;
    NcdPosition end;

    bool isArc() const { return type == MOVE_ARC_CW || type == MOVE_ARC_CCW; }
};

// Reads one stored line at the position at. False when the line leaves the
// position as it is: not a motion block, no word, or an arc the dialect does
// not accept (a helix, centre offsets, R 0, or an end at its start).
bool readNcdBlock(std::string_view line, const NcdPosition& at, NcdBlock& block);
