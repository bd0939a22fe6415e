#pragma once

#include <cstdint>

class Sound;

// Makes sounds audible. It only takes orders: nothing flows back into the game, which therefore runs the
// same with any device or none.
class AudioDevice {
public:
    // Names one playing of a sound. Orders for a voice that has ended are ignored.
    using Voice = std::uint64_t;

    virtual ~AudioDevice() = default;

    // The position is in milliseconds, the volume from 0 to 1. A loop goes on from the sound's beginning.
    virtual Voice Start(const Sound& sound, double position, double volume, bool loop) = 0;
    virtual void SetVolume(Voice voice, double volume) = 0;
    virtual void Stop(Voice voice) = 0;
};
