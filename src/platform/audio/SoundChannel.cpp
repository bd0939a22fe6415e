/*
 * Works out position and completion on demand from a start time and a start position, so nothing
 * needs updating each frame. Changes of volume, looping or device are passed on to the voice that
 * Attach started.
 */
#include "platform/audio/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"

namespace {

// Fades overshoot at both ends, and a volume worked out from a quotient may be no number at all.
double Audible(double volume) {
    // Every comparison with NaN is false, so NaN gives 0, as a negative volume does; 1.2 gives 1.
    return volume > 0 ? std::min(volume, 1.0) : 0;
}

}  // namespace

SoundChannel::SoundChannel(const Sound& sound, double position, double volume, bool loop)
    : m_sound(sound),
      m_startTime(Clock::Milliseconds()),
      m_startPosition(std::max(0.0, position)),
      m_volume(Audible(volume)),
      m_bLoop(loop) {}

double SoundChannel::Position() const {
    const double played = m_startPosition + std::max(0.0, Clock::Milliseconds() - m_startTime);
    // 2500 ms into a sound of 1000 ms, a loop is at 500 and a single playing rests at 1000. A loop
    // stays below the length, so only Stop completes it.
    return m_bLoop ? std::fmod(played, m_sound.Length()) : std::min(played, m_sound.Length());
}

bool SoundChannel::IsComplete() const {
    return m_bStopped || Position() >= m_sound.Length();
}

void SoundChannel::SetVolume(double volume) {
    m_volume = Audible(volume);
    if (m_device) m_device->SetVolume(m_voice, m_volume);
}

void SoundChannel::SetLoop(bool loop) {
    if (loop == m_bLoop || IsComplete()) return;
    // The position must be taken while the old flag still holds. Otherwise a loop that had run for
    // 2500 ms of a 1000 ms sound would count as played out as soon as looping was turned off.
    m_startPosition = Position();
    m_startTime = Clock::Milliseconds();
    m_bLoop = loop;
    // A voice gets its loop flag only in Start, so the old one is stopped and Attach starts
    // another.
    if (m_device) m_device->Stop(m_voice);
    Attach(m_device);
}

void SoundChannel::Stop() {
    m_bStopped = true;
    if (m_device) m_device->Stop(m_voice);
    m_device = nullptr;
}

void SoundChannel::Attach(AudioDevice* device) {
    m_device = IsComplete() ? nullptr : device;
    if (m_device) m_voice = m_device->Start(m_sound, Position(), m_volume, m_bLoop);
}
