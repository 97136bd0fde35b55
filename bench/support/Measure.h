// What the benchmarks measure with: wall-clock seconds, the best of several runs, and the heap in use.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <chrono>

namespace r10::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The fastest of `repeats` runs: the one least disturbed by the rest of the machine.
template <typename Run>
double bestSeconds(int repeats, Run run) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

// Heap bytes in use, in KiB: unlike the resident size, it does not hide new pages in memory freed by earlier
// runs.
inline double heapInUseKb() {
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

}  // namespace r10::bench
