#pragma once

#include <memory>
#include <vector>

#include "platform/Service.h"
#include "platform/audio/SoundChannel.h"

// The channels that are playing. They run on the game clock, so they advance and complete in the same way
// whether or not a device makes them heard.
class Audio : public Service<Audio> {
public:
    // Tunes do not count: the music is never crowded out.
    static constexpr int MAX_EFFECT_CHANNELS = 32;

    ~Audio();

    // Null is silence. The device must last until another is set or no more sounds are touched.
    void SetDevice(AudioDevice* device);

    // Null when every channel is busy.
    std::shared_ptr<SoundChannel> Play(const Sound& sound, double position, double volume, bool loop);

    // Lets go of the channels that have completed. Called once a frame.
    void Advance();

    const std::vector<std::shared_ptr<SoundChannel>>& Channels() const { return m_channels; }

private:
    AudioDevice* m_device = nullptr;
    std::vector<std::shared_ptr<SoundChannel>> m_channels;
};
