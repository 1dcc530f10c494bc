#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The current move of an open program (its document's m_nCurrent) and the
// parts that follow it: the list window, the step dialog and its times row.
// Whoever moves it calls set once; every listener but the one that asked is
// told. User-interface thread only.
class CurrentMove {
public:
    // move is the new current move; line the program line to mark (one that
    // names no line, such as -1, marks none), empty to leave the mark alone.
    using Listener = std::function<void(int move, std::optional<int> line)>;
    // Names a listener, to tell set who asks and to stop listening.
    using ListenerId = uint32_t;
    static constexpr ListenerId kNobody = 0;

    // current is the document's member, which outlives this.
    explicit CurrentMove(int& current) : m_current(current) {}
    CurrentMove(const CurrentMove&) = delete;
    CurrentMove& operator=(const CurrentMove&) = delete;

    int move() const { return m_current; }
    ListenerId listen(Listener listener);
    // Stops telling the listener; also from within a call to it.
    void forget(ListenerId id);
    // Makes move current and tells every listener but asker, in the order
    // they began listening.
    void set(int move, std::optional<int> line, ListenerId asker = kNobody);

private:
    int& m_current;
    std::vector<std::pair<ListenerId, Listener>> m_listeners;
    ListenerId m_nextId = kNobody + 1;
};
