#pragma once

// Lets a range-for run from the last element to the first. (The standard views do not compile with Debian
// 12's Clang, which the fuzzers need.)
template <class Container>
struct Backwards {
    explicit Backwards(const Container& container) : items(container) {}

    auto begin() const { return items.rbegin(); }
    auto end() const { return items.rend(); }

    const Container& items;
};
