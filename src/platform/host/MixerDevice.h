#pragma once

#include <SDL_mixer.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Limiter.h"

// The real sound output. Short effects are decoded when they are first heard, and long ones in the background
// while the game starts; both are then kept. A tune is streamed, and only one at a time, so a new one takes
// the place of the last. The mix is summed in floating point and passes a limiter.
class MixerDevice : public AudioDevice {
public:
    // Null when the machine has no sound output.
    static std::unique_ptr<AudioDevice> Open();

    // Takes over the mixer that Open has opened.
    MixerDevice();
    ~MixerDevice() override;

    Voice Start(const Sound& sound, double position, double volume, bool loop) override;
    void SetVolume(Voice voice, double volume) override;
    void Stop(Voice voice) override;

private:
    // A few more than the game uses, since the output ends each sound a little after the game has.
    static constexpr int NUM_TRACKS = Audio::MAX_EFFECT_CHANNELS + 8;

    struct Track {
        Voice Playing = 0;
        Mix_Chunk Samples{};         // The stretch of a decoded effect that is being played.
        std::vector<Uint8> Rotated;  // Holds it for a loop that starts in its middle.
    };

    using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;
    using Music = std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>;

    void StartEffect(Voice voice, const Sound& sound, double position, double volume, bool loop);
    void StartTune(Voice voice, const Sound& sound, double position, double volume, bool loop);
    const Mix_Chunk* Decoded(const Sound& sound);
    void DecodeLongEffects(const std::stop_token& stop);

    std::mutex m_effectsMutex;
    std::map<const Sound*, Chunk> m_effects;
    std::array<Track, NUM_TRACKS> m_tracks;
    Music m_tune{nullptr, Mix_FreeMusic};
    Voice m_tuneVoice = 0;
    Voice m_lastVoice = 0;
    Limiter m_limiter;
    std::jthread m_decoder;
};
