/*
 * Plays one sound through a channel that is opened by Play or Resume and given back by Pause, Stop
 * or Destroy. Source, loop flag and volumes live in the instance, so a new channel can take up
 * where the old one left off.
 */
#include "engine/SoundInstance.h"

#include "platform/audio/Audio.h"

// Without a source, a later Resume cannot open a channel again.
void SoundInstance::Destroy() {
    CloseChannel();
    m_bPaused = false;
    m_source = nullptr;
}

void SoundInstance::SetVolume(double volume) {
    m_volume = volume;
    if (m_channel) m_channel->SetVolume(m_volume * m_groupVolume);
}

void SoundInstance::SetGlobalVolume(double volume) {
    m_groupVolume = volume;
    SetVolume(m_volume);
}

void SoundInstance::SetLoop(bool loop) {
    m_bLooping = loop;
    if (m_channel) m_channel->SetLoop(loop);
}

void SoundInstance::Play(const Sound& sound, double startPosition, bool loop, double volume) {
    if (m_channel) return;
    m_volume = volume;
    m_bLooping = loop;
    m_source = &sound;
    OpenChannel(startPosition);
}

void SoundInstance::Stop() {
    CloseChannel();
    m_bLooping = false;
    if (m_source) m_savedPosition = m_source->Length();
}

void SoundInstance::Pause() {
    // The position must be read before the channel closes. A second Pause finds no channel and
    // keeps the first position.
    if (m_channel) m_savedPosition = m_channel->Position();
    CloseChannel();
    m_bPaused = true;
}

void SoundInstance::Resume() {
    if (!m_channel && m_bPaused && m_source) OpenChannel(m_savedPosition.value_or(0));
    m_bPaused = false;
}

bool SoundInstance::IsFinished() const {
    if (!m_channel) return !m_bPaused;
    if (m_bLooping) return false;
    // An empty saved position compares as less than any length, so it never counts as the end.
    return m_channel->IsComplete() || m_savedPosition >= m_source->Length();
}

void SoundInstance::OpenChannel(double position) {
    m_channel = Audio::Get().Play(*m_source, position, m_volume * m_groupVolume, m_bLooping);
}

void SoundInstance::CloseChannel() {
    if (m_channel) m_channel->Stop();
    m_channel.reset();
}
