/*
 * Plays sounds through SDL_mixer: effects as decoded chunks on numbered channels, a tune as its
 * one music stream. Start gives each sound a new voice number, by which SetVolume and Stop find it
 * again; a number that plays no more does no harm. The game's thread and the decoder share the map
 * of decoded effects under a mutex, while the limiter works in the mixer's callback.
 */
#include "platform/host/MixerDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_FRAMES = 1024;
constexpr size_t BYTES_PER_FRAME = STEREO * sizeof(float);
constexpr int FOREVER = -1;
constexpr int EVERY_TRACK = -1;

// An effect of this many milliseconds takes about four to decode.
constexpr double LONG_EFFECT = 2000;

int MixerVolume(double volume) {
    // Scales 0 to 1 up to the mixer's 0 to 128, so 0.5 gives 64.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

SDL_RWops* OpenData(const Sound& sound) {
    return SDL_RWFromConstMem(sound.Data().data(), static_cast<int>(sound.Data().size()));
}

}  // namespace

std::unique_ptr<AudioDevice> MixerDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // No change of format is allowed: SDL converts the finished mix if the hardware wants another.
    if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_F32SYS, STEREO, BUFFER_FRAMES, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerDevice>();
}

MixerDevice::MixerDevice() {
    Mix_AllocateChannels(NUM_TRACKS);
    Mix_SetPostMix(
        [](auto* limiter, Uint8* mix, int bytes) {
            // The cast holds because Open insists on floating-point output; the count is of single
            // samples, left and right together.
            static_cast<Limiter*>(limiter)->Process({reinterpret_cast<float*>(mix), bytes / sizeof(float)});
        },
        &m_limiter);
    // Started last, when all that the thread uses is ready.
    m_decoder = std::jthread([this](const std::stop_token& stop) { DecodeLongEffects(stop); });
}

MixerDevice::~MixerDevice() {
    // The decoder uses the mixer and the map, so it ends first. Then the callback lets go of the
    // limiter, and the channels stop before the chunks they read are freed. All chunks and music
    // must be gone before the mixer closes.
    m_decoder.request_stop();
    m_decoder.join();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(EVERY_TRACK);
    m_tune.reset();
    m_effects.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::Voice MixerDevice::Start(const Sound& sound, double position, double volume, bool loop) {
    // Numbers start at 1 and are not used again, so the 0 of an unused track matches no voice. A
    // sound that fails to start has its number all the same.
    const Voice voice = ++m_lastVoice;
    if (sound.IsMusic()) {
        StartTune(voice, sound, position, volume, loop);
    } else {
        StartEffect(voice, sound, position, volume, loop);
    }
    return voice;
}

void MixerDevice::SetVolume(Voice voice, double volume) {
    if (voice == m_tuneVoice) Mix_VolumeMusic(MixerVolume(volume));
    for (int i = 0; i < NUM_TRACKS; ++i) {
        if (m_tracks[i].Playing == voice) Mix_Volume(i, MixerVolume(volume));
    }
}

void MixerDevice::Stop(Voice voice) {
    if (voice == m_tuneVoice) m_tune.reset();
    for (int i = 0; i < NUM_TRACKS; ++i) {
        if (m_tracks[i].Playing == voice) Mix_HaltChannel(i);
    }
}

void MixerDevice::StartEffect(Voice voice, const Sound& sound, double position, double volume, bool loop) {
    const Mix_Chunk* whole = Decoded(sound);
    // Picks a channel that is not playing, so its track's samples may be replaced.
    const int index = Mix_GroupAvailable(EVERY_TRACK);
    // Cut to whole frames, or left and right would change places: 500 ms are 22050 frames of 8
    // bytes, so 176400 bytes.
    const size_t skipped = static_cast<size_t>(position * SAMPLE_RATE / 1000) * BYTES_PER_FRAME;
    if (!whole || index < 0 || skipped >= whole->alen) return;

    // The mixer plays a chunk only from its beginning, so the track gets one that begins at the position.
    Track& track = m_tracks[index];
    track.Playing = voice;
    // Only points into the kept chunk, which stays in the map until the device is destroyed.
    track.Samples = {.allocated = 0, .abuf = whole->abuf, .alen = whole->alen, .volume = MIX_MAX_VOLUME};
    if (!loop) {
        track.Samples.abuf += skipped;
        track.Samples.alen -= static_cast<Uint32>(skipped);
    } else if (skipped > 0) {
        // A loop has to come back to the true beginning, so the part before the position is moved
        // behind the rest: ABCD from C plays as CDAB, over and over.
        track.Rotated.resize(whole->alen);
        std::rotate_copy(whole->abuf, whole->abuf + skipped, whole->abuf + whole->alen,
                         track.Rotated.begin());
        track.Samples.abuf = track.Rotated.data();
    }
    Mix_Volume(index, MixerVolume(volume));
    Mix_PlayChannel(index, &track.Samples, loop ? FOREVER : 0);
}

void MixerDevice::StartTune(Voice voice, const Sound& sound, double position, double volume, bool loop) {
    // The new tune is loaded before the old one is freed, and freeing stops the old one.
    m_tune.reset(Mix_LoadMUSType_RW(OpenData(sound), MUS_OGG, SDL_TRUE));
    m_tuneVoice = voice;
    if (!m_tune) return;
    Mix_VolumeMusic(MixerVolume(volume));
    // Music counts plays where a channel counts repeats, so 1 here and 0 for an effect both mean
    // once. The position is wanted in seconds.
    Mix_FadeInMusicPos(m_tune.get(), loop ? FOREVER : 1, 0, position / 1000);
}

const Mix_Chunk* MixerDevice::Decoded(const Sound& sound) {
    // Held while decoding, so an effect asked for meanwhile waits and is not decoded twice.
    const std::lock_guard lock(m_effectsMutex);
    // An effect that fails to decode stays in the map as null and is not tried again.
    auto [entry, isNew] = m_effects.try_emplace(&sound, nullptr, Mix_FreeChunk);
    if (isNew) entry->second.reset(Mix_LoadWAV_RW(OpenData(sound), SDL_TRUE));
    return entry->second.get();
}

void MixerDevice::DecodeLongEffects(const std::stop_token& stop) {
    for (const Sound& sound : Sound::All()) {
        if (stop.stop_requested()) return;
        if (sound.IsMusic() || sound.Length() < LONG_EFFECT) continue;
        Decoded(sound);
        // Decoding locks the mixer, so the output and the game get their turn in between.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
