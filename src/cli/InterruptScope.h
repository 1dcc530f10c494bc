#pragma once

#include <atomic>
#include <csignal>

// While it lives, Ctrl-C (SIGINT) calls Request on target instead of ending
// the program. Request must only store a flag: it runs in a signal handler.
template <typename Target, void (Target::*Request)()> class InterruptScope {
public:
    explicit InterruptScope(Target& target) {
        s_target.store(&target);
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigaction(SIGINT, &action, &m_previous);
    }
    ~InterruptScope() {
        sigaction(SIGINT, &m_previous, nullptr);
        s_target.store(nullptr);
    }
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    static void onInterrupt(int) {
        if (Target* target = s_target.load())
            (target->*Request)();
    }

    // A signal handler can reach nothing else.
    static inline std::atomic<Target*> s_target{nullptr};
    struct sigaction m_previous {};
};
