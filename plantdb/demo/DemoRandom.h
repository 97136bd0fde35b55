// The demo data's only source of chance: a 64-bit Mersenne Twister with our own integer
// distributions, because the standard distributions may give other numbers under another
// standard library, and the same seed must give the same plant on every machine.
#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace plantdb::demo {

class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed) : engine_(seed) {}

    // Uniform whole number in [low, high]; low <= high.
    int between(int low, int high);
    // True with the given probability in percent.
    bool percent(int chance) { return between(1, 100) <= chance; }
    // Index into weights, each index drawn in proportion to its weight; weights not all zero.
    std::size_t weighted(std::span<const int> weights);

private:
    std::mt19937_64 engine_;
};

}  // namespace plantdb::demo
