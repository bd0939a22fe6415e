#pragma once

#include <array>
#include <span>

// Keeps a stereo mix below full scale however many sounds pile up. The signal is delayed by a few
// milliseconds, in which the gain slides down to meet a coming peak; afterwards it recovers slowly.
class Limiter {
public:
    static constexpr float CEILING = 0.89f;  // -1 dB

    // The samples alternate left and right.
    void Process(std::span<float> samples);

private:
    static constexpr size_t LOOK_AHEAD = 128;

    std::array<std::array<float, 2>, LOOK_AHEAD> m_delayed{};
    size_t m_next = 0;
    float m_gain = 1;
    float m_target = 1;
    size_t m_hold = 0;
};
