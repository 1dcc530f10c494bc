#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The estimated time from the start of the program to the end of each move,
// built once while the path is walked so that stepping asks for it at no cost.
// The events before a move count in its time; the time stays known up to the
// first move whose time is unknown.
class MachiningTimeline {
public:
    void reserve(size_t moves) { m_secondsAtEnd.reserve(moves); }
    // In the order of the path: the events before each move, then the move.
    void addEvent(double seconds) { m_elapsed += seconds; }
    void addMove(std::optional<double> seconds);

    // Seconds at the end of the move; nothing once any move up to it, this
    // one included, has no known time, or for an index past the last move.
    std::optional<double> secondsAtEnd(size_t move) const;

private:
    std::vector<double> m_secondsAtEnd; // only as far as the times are known
    double m_elapsed = 0;
    bool m_known = true;
};
