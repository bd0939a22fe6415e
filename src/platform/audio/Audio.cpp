/*
 * Keeps the list of playing channels and connects them to the current device. Play adds a channel,
 * Advance drops those that have completed, and SetDevice moves the rest to another device.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

Audio::~Audio() {
    // Callers share the channels and may keep them longer than this object, so none may be left
    // pointing at the device.
    SetDevice(nullptr);
}

void Audio::SetDevice(AudioDevice* device) {
    if (device == m_device) return;
    m_device = device;
    for (const auto& channel : m_channels) channel->Attach(device);
}

std::shared_ptr<SoundChannel> Audio::Play(const Sound& sound, double position, double volume, bool loop) {
    const auto busy = std::ranges::count_if(m_channels, [](const auto& channel) {
        return !channel->Source().IsMusic() && !channel->IsComplete();
    });
    // With 32 effects running, another effect gets null but a tune still plays.
    if (!sound.IsMusic() && busy >= MAX_EFFECT_CHANNELS) return nullptr;

    auto channel = std::make_shared<SoundChannel>(sound, position, volume, loop);
    channel->Attach(m_device);
    m_channels.push_back(channel);
    return channel;
}

void Audio::Advance() {
    std::erase_if(m_channels, [](const auto& channel) {
        if (!channel->IsComplete()) return false;
        // The device runs a little behind the clock, and is left to play the sound out.
        channel->Attach(nullptr);
        return true;
    });
}
