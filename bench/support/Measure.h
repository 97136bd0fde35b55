// What the benchmarks measure with: wall-clock seconds, the best of several runs, and the heap in use.
#pragma once

#include <malloc.h>

#include <chrono>
#include <utility>

namespace r10::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The result of the fastest of `repeats` runs (at least one), the one least disturbed by the rest of the
// machine: each run returns a result that holds the `seconds` it took.
template <typename Run>
auto fastestRun(int repeats, Run run) {
    auto best = run();
    for (int i = 1; i < repeats; ++i) {
        auto next = run();
        if (next.seconds < best.seconds)
            best = std::move(next);
    }
    return best;
}

// The seconds of the fastest of `repeats` runs.
template <typename Run>
double bestSeconds(int repeats, Run run) {
    struct Timed {
        double seconds;
    };
    const auto timed = [&] {
        const auto start = Clock::now();
        run();
        return Timed{secondsSince(start)};
    };
    return fastestRun(repeats, timed).seconds;
}

// Heap bytes in use, in KiB: unlike the resident size, it does not hide new pages in memory freed by earlier
// runs.
inline double heapInUseKb() {
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

}  // namespace r10::bench
