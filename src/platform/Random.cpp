#include "platform/Random.h"

#include <random>

namespace {

std::mt19937_64 generator;

}  // namespace

void Random::Seed(std::uint64_t seed) {
    generator.seed(seed);
}

// The standard fixes the generator's output but not that of its distributions, so the top 53 bits are scaled
// by hand.
double Random::Next() {
    return static_cast<double>(generator() >> 11) * 0x1p-53;
}
