#pragma once

#include <QString>

struct PathMove;

// What the status bar says of a picked move: its line (1-based), its motion
// word, where it ends in machine coordinates (mm) and, for a cut of a
// program with feeds, its feed: "行 125  G1  X 12.500 Y -3.000 Z -1.000  F 600".
QString pickedMoveText(int line, const PathMove& move, bool hasFeeds);
