#pragma once

#include <functional>

// Runs run(t) for each t in [0, threads) at once: every t but 0 on a thread
// of its own, t = 0 and any run whose thread cannot start on the calling
// thread. Returns when every run has ended.
void runOnThreads(unsigned threads, const std::function<void(unsigned)>& run);
