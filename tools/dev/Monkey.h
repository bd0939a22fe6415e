#pragma once

#include <cstdint>
#include <optional>

// Random clicks, drags and keys on a game with throwaway saves, to see whether anything breaks. The same seed
// does the same again.
struct Monkey {
    std::uint64_t seed = 1;
    int steps = 0;

    // Counted from 1. With a level the monkey gets a profile of random strength and is put back into that
    // battle whenever it has wandered off; without one it begins at start-up.
    std::optional<int> level;

    // Returns the number of steps in which a battle was running. What breaks throws, crashes or trips a
    // sanitizer; a document that cannot be loaded throws its notice.
    int Run() const;
};
