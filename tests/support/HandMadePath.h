#pragma once

#include "program/ToolPath.h"

#include <cstdint>

// Builds a tool path by hand the way a reader would: each move starts where
// the last ended, with the feed, mode, spindle and tool in force.
class HandMadePath {
public:
    HandMadePath& feed(double f, FeedMode mode = FeedMode::PerMinute) {
        m_move.feed = f;
        m_move.feedMode = mode;
        return *this;
    }
    HandMadePath& spindle(double s) {
        m_move.spindle = s;
        return *this;
    }
    HandMadePath& onLine(int32_t line) {
        m_move.line = line;
        return *this;
    }
    HandMadePath& rapid(Point3 end) { return move(MoveKind::Rapid, end); }
    HandMadePath& line(Point3 end) { return move(MoveKind::Feed, end); }
    HandMadePath& arc(Plane plane, Point3 end, Point3 centre, int32_t rotation) {
        m_move.plane = plane;
        m_move.centre = centre;
        m_move.rotation = rotation;
        return move(MoveKind::Arc, end);
    }
    HandMadePath& dwell(double seconds) {
        return event({PathEvent::Kind::Dwell, m_move.line, moveCount(), seconds, 0});
    }
    HandMadePath& toolChange(int32_t tool) {
        m_move.tool = tool;
        return event({PathEvent::Kind::ToolChange, m_move.line, moveCount(), 0, tool});
    }
    HandMadePath& diagnostic(int32_t line, Diagnostic::Kind kind) {
        m_path.diagnostics.push_back({line, 1, kind, "message"});
        return *this;
    }
    HandMadePath& withoutFeeds() {
        m_path.hasFeeds = false;
        return *this;
    }
    const ToolPath& path() const { return m_path; }

private:
    int32_t moveCount() const { return static_cast<int32_t>(m_path.moves.size()); }
    HandMadePath& move(MoveKind kind, Point3 end) {
        m_move.kind = kind;
        m_move.end = end;
        m_path.moves.push_back(m_move);
        m_move.start = end;
        return *this;
    }
    HandMadePath& event(const PathEvent& e) {
        m_path.events.push_back(e);
        return *this;
    }

    ToolPath m_path;
    PathMove m_move;
};
