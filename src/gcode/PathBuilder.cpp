#include "gcode/PathBuilder.h"

PathBuilder::PathBuilder(ToolPath& path, size_t maxMoves, PathSink* sink)
    : m_path(path), m_sink(sink), m_maxMoves(maxMoves) {}

void PathBuilder::setFeed(double feed, FeedMode mode) {
    m_feed = feed;
    m_feedMode = mode;
    m_hasFeed = true;
}

std::optional<PathMove> PathBuilder::next(MoveKind kind, const Point3& end) {
    if (m_moves >= m_maxMoves) {
        if (!m_full)
            error(1, "the program makes too many moves: reading stops here");
        m_full = true;
        return std::nullopt;
    }
    PathMove move;
    move.start = m_position;
    move.end = end;
    move.kind = kind;
    move.line = m_line;
    move.tool = m_tool;
    move.spindle = m_spindle;
    move.feed = m_feed;
    move.feedMode = m_feedMode;
    return move;
}

void PathBuilder::add(const PathMove& move) {
    ++m_moves;
    m_position = move.end;
    if (m_sink)
        m_sink->addMove(move);
    else
        m_path.moves.push_back(move);
}

void PathBuilder::rapidTo(const Point3& end) {
    if (const std::optional<PathMove> move = next(MoveKind::Rapid, end))
        add(*move);
}

void PathBuilder::feedTo(const Point3& end) {
    if (const std::optional<PathMove> move = next(MoveKind::Feed, end))
        add(*move);
}

void PathBuilder::arcTo(const Point3& end, const Point3& centre, Plane plane, int32_t rotation) {
    if (std::optional<PathMove> move = next(MoveKind::Arc, end)) {
        move->centre = centre;
        move->plane = plane;
        move->rotation = rotation;
        add(*move);
    }
}

void PathBuilder::addEvent(PathEvent event) {
    event.line = m_line;
    event.afterMove = static_cast<int32_t>(m_moves);
    if (m_sink)
        m_sink->addEvent(event);
    else
        m_path.events.push_back(event);
}

void PathBuilder::dwell(double seconds) {
    PathEvent event;
    event.kind = PathEvent::Kind::Dwell;
    event.seconds = seconds;
    addEvent(event);
}

void PathBuilder::changeTool(int32_t tool) {
    PathEvent event;
    event.kind = PathEvent::Kind::ToolChange;
    event.tool = tool;
    addEvent(event);
    m_tool = tool;
}

void PathBuilder::error(int32_t column, std::string message) {
    diagnose(Diagnostic::Kind::Error, column, std::move(message));
}

void PathBuilder::note(int32_t column, std::string message) {
    diagnose(Diagnostic::Kind::Note, column, std::move(message));
}

void PathBuilder::diagnose(Diagnostic::Kind kind, int32_t column, std::string message) {
    if (m_given.emplace(m_line, column, message).second)
        m_path.diagnostics.push_back({m_line, column, kind, std::move(message)});
}
