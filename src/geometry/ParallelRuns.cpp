#include "geometry/ParallelRuns.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void runInParallel(unsigned count, const std::function<void(unsigned)>& run) {
    std::mutex failureMutex;
    std::exception_ptr failure; // the first one, guarded by failureMutex
    const auto guarded = [&](unsigned t) {
        try {
            run(t);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        unsigned started = 1;
        try {
            workers.reserve(count);
            for (; started < count; ++started)
                workers.emplace_back(guarded, started);
        } catch (const std::exception&) {
            // no thread (or no memory for one) for the rest: they run here
        }
        guarded(0);
        for (unsigned t = started; t < count; ++t)
            guarded(t);
    } // joins
    if (failure)
        std::rethrow_exception(failure);
}
