#include "document/CurrentMove.h"

#include <algorithm>

CurrentMove::ListenerId CurrentMove::listen(Listener listener) {
    const ListenerId id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void CurrentMove::forget(ListenerId id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void CurrentMove::set(int move, std::optional<int> line, ListenerId asker) {
    m_current = move;
    // A listener may stop listening, or close another, while it is told.
    const std::vector<std::pair<ListenerId, Listener>> told = m_listeners;
    for (const auto& [id, listener] : told) {
        const bool listening =
            std::any_of(m_listeners.begin(), m_listeners.end(),
                        [id = id](const auto& entry) { return entry.first == id; });
        if (id != asker && listening)
            listener(move, line);
    }
}
