#pragma once

#include <cstdint>

// The one source of chance. The same seed gives the same sequence on every machine.
class Random {
public:
    static void Seed(std::uint64_t seed);

    // Uniform in [0, 1).
    static double Next();
};
