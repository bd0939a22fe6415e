#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Sound.h"

// One playing of a sound. Its position is worked out from the game clock, and a device, if there is one,
// merely follows. The channel loops by itself, since a restart between two frames would leave a gap.
class SoundChannel {
public:
    SoundChannel(const Sound& sound, double position, double volume, bool loop);

    const Sound& Source() const { return m_sound; }
    // In milliseconds; it rests at the sound's length when the sound has played out.
    double Position() const;
    // True once the sound has played out or was stopped.
    bool IsComplete() const;

    double Volume() const { return m_volume; }
    void SetVolume(double volume);
    void SetLoop(bool loop);
    void Stop();

    // Carries on from the present position on this device, which may be null. The last one is not told.
    void Attach(AudioDevice* device);

private:
    const Sound& m_sound;
    double m_startTime;
    double m_startPosition;
    double m_volume;
    bool m_bLoop;
    bool m_bStopped = false;
    AudioDevice* m_device = nullptr;
    AudioDevice::Voice m_voice = 0;
};
