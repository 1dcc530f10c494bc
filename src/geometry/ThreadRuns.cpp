#include "geometry/ThreadRuns.h"

#include <system_error>
#include <thread>
#include <vector>

void runOnThreads(unsigned threads, const std::function<void(unsigned)>& run) {
    std::vector<bool> started(threads, false);
    std::vector<std::jthread> workers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(run, t);
            started[t] = true;
        } catch (const std::system_error&) {
            break;
        }
    }
    for (unsigned t = 0; t < threads; ++t)
        if (!started[t])
            run(t);
} // joins
