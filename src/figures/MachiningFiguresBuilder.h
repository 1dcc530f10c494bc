#pragma once

#include "figures/MachiningFigures.h"
#include "program/PathSink.h"

#include <cstdint>
#include <vector>

// Adds up the machining figures move by move, in the order of the path, so
// that a reading can hand its moves over without keeping them.
class MachiningFiguresBuilder : public PathSink {
public:
    // hasFeeds: false for a path whose moves carry no feed. withTimeline: the
    // time at the end of every move too, for stepping (a number a move).
    MachiningFiguresBuilder(const MachiningOptions& options, bool hasFeeds, bool withTimeline);

    void reserve(size_t moves);
    // The events before a move come before it.
    void addMove(const PathMove& move) override;
    void addEvent(const PathEvent& event) override;

    // The figures of the moves and events added, for a program of that many
    // lines with these diagnostics.
    MachiningFigures finish(int64_t lines, const std::vector<Diagnostic>& diagnostics);

private:
    // A cutting move widens the cutting extents from its start on.
    void addCut(const PathMove& move, const std::optional<ArcExtremes>& extremes);

    MachiningOptions m_options;
    bool m_withTimeline;
    MachiningFigures m_figures;
};
