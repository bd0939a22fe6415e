/*
 * Turns a text of timed keys into a function of time. The constructor parses the keys and stores
 * them in strictly rising order, so that At can find the pair around a time by binary search and
 * blend between them. Only the smooth ease needs SlopeAt, which derives a tangent from the
 * neighbouring keys.
 */
#include "platform/display/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Numbers.h"

Curve::Curve(std::string_view keys, std::string_view defaultEase) {
    const auto words = Words(keys);
    for (const std::string_view word : words) {
        auto fields = Split(word, ':');
        // A lone "5" becomes a key at time 0; among several words, each needs its own time.
        if (fields.size() == 1 && words.size() == 1) fields.insert(fields.begin(), "0");
        if (fields.size() == 2) fields.push_back(defaultEase);

        const auto time = ParseNumber(fields[0]);
        const auto value = fields.size() == 3 ? ParseNumber(fields[1]) : std::nullopt;
        // Equal times are refused too, because At divides by the span between neighbours.
        if (!time || !value || (!m_keys.empty() && *time <= m_keys.back().time)) {
            throw std::runtime_error("bad key \"" + std::string(word) + "\" in \"" + std::string(keys) + '"');
        }
        m_keys.push_back({*time, *value, EaseNamed(fields[2])});
    }
    if (m_keys.empty()) throw std::runtime_error("a track has no keys");
}

Curve::Ease Curve::EaseNamed(std::string_view name) {
    if (name == "linear") return Ease::Linear;
    if (name == "in") return Ease::In;
    if (name == "out") return Ease::Out;
    if (name == "inout") return Ease::InOut;
    if (name == "back") return Ease::Back;
    if (name == "step") return Ease::Step;
    if (name == "smooth") return Ease::Smooth;
    throw std::runtime_error("unknown ease \"" + std::string(name) + '"');
}

double Curve::At(double time) const {
    // Finds the first key strictly later than `time`, so at a key's exact time that key is `from`,
    // and a step has already landed.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return m_keys.front().value;
    if (next == m_keys.end()) return m_keys.back().value;

    const Key& from = next[-1];
    const double span = next->time - from.time;
    const double t = (time - from.time) / span;
    const double u = 1 - t;
    const auto blend = [&](double share) { return std::lerp(from.value, next->value, share); };

    switch (next->ease) {
    case Ease::Linear: return blend(t);
    case Ease::In: return blend(t * t);
    case Ease::Out: return blend(1 - u * u);
    // Overshoots before settling: at t = 0.5 the share is 1.0875.
    case Ease::Back: return blend(1 - u * u * (2.7 * u - 1.7));
    case Ease::Step: return from.value;
    case Ease::InOut: return blend(t * t * (3 - 2 * t));
    case Ease::Smooth: break;
    }
    const auto to = static_cast<std::size_t>(next - m_keys.begin());
    // A cubic Hermite curve: the smoothstep carries the values, the second term the slopes at both
    // keys.
    return blend(t * t * (3 - 2 * t)) + span * t * u * (u * SlopeAt(to - 1) - t * SlopeAt(to));
}

// Flat at a peak, so that a curve never swings beyond its keys. One that ends where it began is a cycle, and
// its two ends are neighbours.
double Curve::SlopeAt(std::size_t key) const {
    const std::size_t last = m_keys.size() - 1;
    const bool bEnd = key == 0 || key == last;
    if (bEnd && m_keys.front().value != m_keys.back().value) return 0;

    const auto slopeAfter = [this](std::size_t i) {
        return (m_keys[i + 1].value - m_keys[i].value) / (m_keys[i + 1].time - m_keys[i].time);
    };
    const double before = slopeAfter(bEnd ? last - 1 : key - 1);
    const double after = slopeAfter(bEnd ? 0 : key);
    // 1.5 times the harmonic mean: slopes 2 and 6 give 4.5. This stays below three times the
    // smaller slope, which keeps each piece monotonic.
    return before * after <= 0 ? 0 : 1.5 * 2 * before * after / (before + after);
}
