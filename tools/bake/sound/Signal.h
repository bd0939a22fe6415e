#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <string_view>
#include <vector>

// The small things from which sounds are built: samples, curves over time, chance and a filter.

constexpr double SAMPLE_RATE = 44100;
constexpr double TWO_PI = 2 * std::numbers::pi;

using Samples = std::vector<float>;

inline size_t SampleCount(double seconds) {
    return static_cast<size_t>(std::lround(seconds * SAMPLE_RATE));
}

inline double FromDecibels(double decibels) {
    return std::pow(10, decibels / 20);
}

void MixInto(Samples& mix, const Samples& part, size_t offset, double gain);
void Scale(Samples& samples, double gain);
double Peak(const Samples& samples);
// The RMS of the loudest stretch of that length.
double Loudness(const Samples& samples, double seconds);
// Faster and higher, or slower and deeper, like a tape.
Samples AtSpeed(const Samples& samples, double speed);
void FadeEnds(Samples& samples, double secondsIn, double secondsOut);
// Cuts to that many samples and lets what came after them sound over the beginning, as it does in a loop.
void FoldIntoLoop(Samples& samples, size_t count);

// Values spread evenly over the length of a layer, whose progress runs from 0 to 1.
struct Contour {
    std::vector<double> Points;

    double At(double progress) const;
    // For frequencies, which glide by ratios.
    double Glide(double progress) const;
};

// Chance that depends on a sound's name alone, so every build makes the same sound.
class Dice {
public:
    explicit Dice(std::string_view name);

    double Between(double low, double high) { return low + (high - low) * m_engine() / 0x1p32; }
    double Noise() { return Between(-1, 1); }

private:
    std::mt19937 m_engine;
};

// A two-pole filter that stays stable while its frequency sweeps.
class Filter {
public:
    struct Outputs {
        double Low, Band, High;
    };

    Outputs Step(double input, double frequency, double resonance);

private:
    double m_band = 0;
    double m_low = 0;
};
