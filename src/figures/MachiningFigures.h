#pragma once

#include "figures/MachiningTimeline.h"
#include "figures/MoveTiming.h"
#include "program/PathExtents.h"
#include "program/ToolPath.h"

#include <cstdint>
#include <optional>
#include <vector>

// How much of the feed time could be worked out.
enum class TimeKnowledge : uint8_t {
    Known,   // every feed move has a usable feed
    Partial, // some have none: the time leaves them out
    Unknown  // none has, or the path has no feeds at all
};

struct ValueRange {
    double min = 0;
    double max = 0;
};

struct ToolChange {
    int32_t tool = 0;
    int32_t line = 0; // 0-based index of the stored line
};

// What a program is before it goes to the machine: its size, its lengths, its
// estimated time and its tools. Computed once from the path; lengths in mm,
// times in seconds, feeds in mm/min, spindle speeds in revolutions per minute.
// Holds a time per move: move it rather than copy it. MachiningFiguresBuilder
// adds them up move by move.
struct MachiningFigures {
    static MachiningFigures compute(const ToolPath& path, int64_t lines,
                                    const MachiningOptions& options);

    TimeKnowledge feedTimeKnowledge() const;
    // The known parts added up; only the whole time when the feed time is known.
    double totalSeconds() const;

    int64_t lines = 0;
    int64_t rapidMoves = 0;
    int64_t feedMoves = 0;
    int64_t arcMoves = 0;
    int64_t errorLines = 0;             // lines with at least one error
    int64_t noteLines = 0;              // lines with at least one note
    std::optional<PathExtents> extents; // none without moves
    // The box the cutting moves (feed and arcs) reach, from their start
    // points on: the part, without the rapid approaches and retracts. None
    // without cutting moves.
    std::optional<PathExtents> cuttingExtents;

    double rapidLength = 0;
    double feedLength = 0;        // feed and arc moves, with or without a feed
    double feedUnknownLength = 0; // the part of feedLength without a usable feed
    int64_t feedUnknownMoves = 0;
    bool hasFeeds = true;

    double rapidSeconds = 0;
    double feedSeconds = 0; // the feed moves with a usable feed
    double dwellSeconds = 0;
    double toolChangeSeconds = 0;

    std::vector<ToolChange> tools;          // in the order they are changed
    std::optional<ValueRange> feedRange;    // over the feed moves with a usable feed
    std::optional<ValueRange> spindleRange; // over the feed moves with a speed set
    MachiningTimeline timeline;             // empty when the figures were added up without it
    bool turning = false; // a lathe's program: its X extents are shown as diameters
};
