#pragma once

#include <memory>
#include <optional>

class Sound;
class SoundChannel;

// What a sound is for. Each kind has its own volume and can be paused as a whole.
enum class SoundKind { Effects, Music, Interface };

// One playing sound. It is heard at its own volume (which fades change) times that of its kind. While
// paused it gives its channel back and remembers where it was. Positions are in milliseconds.
class SoundInstance {
public:
    void Destroy();

    double GetVolume() const { return m_volume; }
    void SetVolume(double volume);
    void SetGlobalVolume(double volume);

    SoundKind GetGroup() const { return m_kind; }
    void SetGroup(SoundKind kind) { m_kind = kind; }
    void SetLoop(bool loop);

    // Does nothing while the instance already has a channel.
    void Play(const Sound& sound, double startPosition, bool loop, double volume);
    void Stop();
    void Pause();
    void Resume();
    bool IsFinished() const;

private:
    void OpenChannel(double position);
    void CloseChannel();

    SoundKind m_kind = SoundKind::Effects;
    std::shared_ptr<SoundChannel> m_channel;
    const Sound* m_source = nullptr;
    bool m_bLooping = false;
    bool m_bPaused = false;
    double m_groupVolume = 1;
    double m_volume = 1;
    std::optional<double> m_savedPosition;
};
