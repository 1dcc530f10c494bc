#pragma once

#include "program/PathSink.h"
#include "program/ToolPath.h"

#include <optional>
#include <set>
#include <string>
#include <tuple>

// Appends the moves, events and diagnostics of one reading to a ToolPath,
// each tagged with the line being run; every move also with the feed, feed
// mode, spindle speed and tool in force (rapids too: they ignore the feed). Keeps the tool's
// position (mm, machine frame), which starts at the origin. The number of moves is bounded so that
// no program can exhaust memory; past the bound nothing more is added and full() turns true.
// Given a sink, the moves and events go to it instead, and the path keeps the
// diagnostics only.
class PathBuilder {
public:
    PathBuilder(ToolPath& path, size_t maxMoves, PathSink* sink = nullptr);

    void setLine(int32_t line) { m_line = line; }
    int32_t line() const { return m_line; }
    void setFeed(double feed, FeedMode mode);
    void setFeedMode(FeedMode mode) { m_feedMode = mode; }
    void setSpindle(double spindle) { m_spindle = spindle; }
    bool hasFeed() const { return m_hasFeed; }
    FeedMode feedMode() const { return m_feedMode; }

    const Point3& position() const { return m_position; }
    bool full() const { return m_full; }

    void rapidTo(const Point3& end);
    void feedTo(const Point3& end);
    void arcTo(const Point3& end, const Point3& centre, Plane plane, int32_t rotation);
    void dwell(double seconds);
    void changeTool(int32_t tool);

    // A diagnostic already given for the same line and column is not given
    // again: a loop run a million times tells its fault once.
    void error(int32_t column, std::string message);
    void note(int32_t column, std::string message);

private:
    void diagnose(Diagnostic::Kind kind, int32_t column, std::string message);
    // The next move, ready but for what its kind adds; none when full.
    std::optional<PathMove> next(MoveKind kind, const Point3& end);
    void add(const PathMove& move);
    void addEvent(PathEvent event);

    ToolPath& m_path;
    PathSink* m_sink;
    size_t m_maxMoves;
    size_t m_moves = 0; // made so far
    Point3 m_position;
    double m_feed = 0;
    double m_spindle = 0;
    int32_t m_line = 0;
    int32_t m_tool = 0;
    FeedMode m_feedMode = FeedMode::PerMinute;
    bool m_hasFeed = false;
    bool m_full = false;
    std::set<std::tuple<int32_t, int32_t, std::string>> m_given;
};
