#pragma once

#include "program/ToolPath.h"

// Takes the moves of a reading, and the timed events between them, one by
// one in the order they are made, in place of the path's lists: whoever only
// counts or adds up the moves need not hold millions of them. Called on the
// reading's own thread.
class PathSink {
public:
    virtual void addMove(const PathMove& move) = 0;
    virtual void addEvent(const PathEvent& event) = 0;

protected:
    ~PathSink() = default;
};
