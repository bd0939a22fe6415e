/*
 * Plain arithmetic on float samples, with helpers for curves, repeatable chance and filtering. The
 * sample functions work in place on the caller's buffer, apart from AtSpeed, which builds a new
 * one, and Peak and Loudness, which just read. Contour reads a value off its points through
 * SegmentAt, while Dice and Filter carry state from call to call, so the order of their calls
 * shapes the result.
 */
#include "Signal.h"

#include <algorithm>

void MixInto(Samples& mix, const Samples& part, size_t offset, double gain) {
    // The mix grows when the part reaches past its end and never shrinks: 3 samples at offset 5
    // need a mix of at least 8.
    mix.resize(std::max(mix.size(), offset + part.size()));
    for (size_t i = 0; i < part.size(); ++i) mix[offset + i] += part[i] * gain;
}

void Scale(Samples& samples, double gain) {
    for (float& sample : samples) sample *= gain;
}

double Peak(const Samples& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

double Loudness(const Samples& samples, double seconds) {
    const size_t window = SampleCount(seconds);
    double energy = 0;
    double most = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        energy += std::pow(samples[i], 2);
        // The sample that leaves the window is taken off, so one pass is enough for windows at all
        // positions.
        if (i >= window) energy -= std::pow(samples[i - window], 2);
        most = std::max(most, energy);
    }
    // The divisor is the full window even for a shorter sound, which therefore reads quieter.
    return std::sqrt(most / window);
}

Samples AtSpeed(const Samples& samples, double speed) {
    Samples played;
    // Stops while a following sample still exists, because the interpolation reads i + 1.
    for (double position = 0; position + 1 < samples.size(); position += speed) {
        const auto i = static_cast<size_t>(position);
        played.push_back(std::lerp(samples[i], samples[i + 1], position - i));
    }
    return played;
}

void FadeEnds(Samples& samples, double secondsIn, double secondsOut) {
    const size_t in = std::min(SampleCount(secondsIn), samples.size());
    const size_t out = std::min(SampleCount(secondsOut), samples.size());
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<double>(i) / in;
    for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<double>(i) / out;
}

void FoldIntoLoop(Samples& samples, size_t count) {
    // With interleaved stereo the count must be even, or left would fold onto right.
    for (size_t i = count; i < samples.size(); ++i) samples[i % count] += samples[i];
    samples.resize(count);
}

namespace {

struct Segment {
    double From, To, Progress;
};

Segment SegmentAt(const std::vector<double>& points, double progress) {
    const size_t last = points.size() - 1;
    const double position = progress * last;
    // Three points at progress 0.75 give position 1.5: segment 1, half way. At progress 1 both
    // ends are the last point.
    const size_t i = std::min(static_cast<size_t>(position), last);
    return {points[i], points[std::min(i + 1, last)], position - i};
}

}  // namespace

double Contour::At(double progress) const {
    const auto [from, to, t] = SegmentAt(Points, progress);
    // Eases in and out of the points: a quarter of the way along gives 0.156 of the change.
    return std::lerp(from, to, t * t * (3 - 2 * t));
}

double Contour::Glide(double progress) const {
    const auto [from, to, t] = SegmentAt(Points, progress);
    // Equal ends skip the division, which also lets two zeros in a row pass.
    return from == to ? from : from * std::pow(to / from, t);
}

Dice::Dice(std::string_view name) {
    std::seed_seq seed(name.begin(), name.end());
    m_engine.seed(seed);
}

Filter::Outputs Filter::Step(double input, double frequency, double resonance) {
    // The cap keeps the tangent clear of its pole at half the sample rate.
    const double g = std::tan(std::numbers::pi * std::min(frequency / SAMPLE_RATE, 0.45));
    const double damping = 1 / resonance;
    // High is solved first, with this step's band and low already substituted into the equation;
    // the other two follow from it.
    const double high = (input - (damping + g) * m_band - m_low) / (1 + g * (damping + g));
    const double band = g * high + m_band;
    const double low = g * band + m_low;
    m_band = g * high + band;
    m_low = g * band + low;
    return {low, band * damping, high};
}
