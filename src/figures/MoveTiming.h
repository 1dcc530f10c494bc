#pragma once

#include "program/ToolPath.h"

#include <optional>

// What the machine does that a program does not say.
struct MachiningOptions {
    double rapidRate = 5000;       // mm/min
    double toolChangeSeconds = 10; // per tool change

    friend bool operator==(const MachiningOptions&, const MachiningOptions&) = default;
};

// The distance in mm from start to end of a rapid or feed move.
double straightLength(const PathMove& move);
// The length of any move in mm: arcs and helices along their curve.
double moveLength(const PathMove& move);

// The rate a feed or arc move cuts at, in mm/min (G95: F times S, under
// constant surface speed the mean over the move; G93: the length over 1/F
// minutes); nothing without a usable feed, or for a rapid.
std::optional<double> feedRate(const PathMove& move, double length);

// How long the move of that length (mm) takes, in seconds: rapids at the
// rapid rate, feed and arc moves at their feed; nothing for a feed move
// without a usable feed, and for every feed move of a path that has no feeds.
std::optional<double> moveSeconds(const PathMove& move, double length, bool hasFeeds,
                                  const MachiningOptions& options);

// How long a dwell or a tool change takes, in seconds.
double eventSeconds(const PathEvent& event, const MachiningOptions& options);
