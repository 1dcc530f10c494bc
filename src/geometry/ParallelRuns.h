#pragma once

#include <functional>

// Runs run(0) to run(count - 1) at once, run(0) on the calling thread and
// each other one on a thread of its own, and returns when all have ended. A
// run whose thread cannot start is made on the calling thread instead. The
// first exception any run throws (memory running out in a worker, say) is
// thrown again here, once every run has ended: a worker's failure reaches
// the thread that waits for it and never ends the process.
void runInParallel(unsigned count, const std::function<void(unsigned)>& run);
