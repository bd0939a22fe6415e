#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The share of the way to its target that the gain goes with each frame.
constexpr float ATTACK = 0.06f;

// What the target is multiplied by with each frame of recovery: some 40 dB a second.
constexpr float RELEASE = 1.0001f;

// Aiming a little low leaves room for what the attack has not made up when the peak arrives.
constexpr float AIM = Limiter::CEILING * 0.98f;

}  // namespace

void Limiter::Process(std::span<float> samples) {
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        const float peak = std::max(std::abs(samples[i]), std::abs(samples[i + 1]));
        if (peak * m_target > AIM) m_target = AIM / peak;
        if (peak * m_target > AIM * 0.9f) m_hold = LOOK_AHEAD;
        if (m_hold > 0) {
            --m_hold;
        } else {
            m_target = std::min(1.0f, m_target * RELEASE);
        }
        m_gain += (m_target - m_gain) * ATTACK;

        const auto due = std::exchange(m_delayed[m_next], {samples[i], samples[i + 1]});
        m_next = (m_next + 1) % LOOK_AHEAD;
        samples[i] = std::clamp(due[0] * m_gain, -CEILING, CEILING);
        samples[i + 1] = std::clamp(due[1] * m_gain, -CEILING, CEILING);
    }
}
