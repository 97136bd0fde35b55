/*
 * Turns raw 64-bit engine draws into bounded integers and weighted choices; weighted draws through
 * between, so both advance the same engine and the order of calls decides the results.
 */
#include "plantdb/demo/DemoRandom.h"

#include <numeric>
#include <stdexcept>

namespace plantdb::demo {

int DemoRandom::between(int low, int high) {
    if (low > high) {
        throw std::invalid_argument("DemoRandom::between: empty range");
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Rejecting the top remainder keeps every value equally likely (a plain modulo would not).
    const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) {
        draw = engine_();
    }
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

std::size_t DemoRandom::weighted(std::span<const int> weights) {
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    if (total <= 0) {
        throw std::invalid_argument("DemoRandom::weighted: no positive weight");
    }
    // With weights 40, 14 and 20 a draw of 45 exceeds 40, becomes 5 and stops at index 1. Draws
    // start at 1, so a zero weight is passed over.
    int draw = between(1, total);
    std::size_t index = 0;
    while (draw > weights[index]) {
        draw -= weights[index];
        ++index;
    }
    return index;
}

}  // namespace plantdb::demo
