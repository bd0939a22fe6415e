#include "dev/SoundExport.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/audio/Sound.h"

namespace {

// The mixer decodes only while it is open, so it is opened on a driver that plays nothing.
struct SilentMixer {
    SilentMixer() {
        constexpr int BUFFER_FRAMES = 64;  // Closing waits for a buffer or two.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const int result = Mix_OpenAudioDevice(SoundExport::SAMPLE_RATE, AUDIO_S16SYS, SoundExport::CHANNELS,
                                               BUFFER_FRAMES, nullptr, 0);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (result != 0) throw std::runtime_error(std::string("Cannot decode sounds: ") + SDL_GetError());
    }
    ~SilentMixer() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

void WriteLittleEndian(std::ostream& out, size_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::vector<std::int16_t> SoundExport::Decode(const Sound& sound) {
    const SilentMixer mixer;
    SDL_RWops* data = SDL_RWFromConstMem(sound.Data().data(), static_cast<int>(sound.Data().size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(data, SDL_TRUE);
    if (!chunk) throw std::runtime_error("Cannot decode \"" + sound.Name() + "\": " + SDL_GetError());
    std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), chunk->abuf, chunk->alen);
    Mix_FreeChunk(chunk);
    return samples;
}

void SoundExport::WriteWav(std::string_view name, const std::filesystem::path& file) {
    constexpr size_t SAMPLE_BYTES = 2;
    constexpr size_t FORMAT_BYTES = 16;
    constexpr size_t HEADER_BYTES = 36;
    constexpr size_t PCM = 1;

    const auto samples = Decode(Sound::Get(name));
    std::ofstream out(file, std::ios::binary);
    WriteLittleEndian(out << "RIFF", HEADER_BYTES + samples.size() * SAMPLE_BYTES, 4);
    WriteLittleEndian(out << "WAVEfmt ", FORMAT_BYTES, 4);
    WriteLittleEndian(out, PCM, 2);
    WriteLittleEndian(out, CHANNELS, 2);
    WriteLittleEndian(out, SAMPLE_RATE, 4);
    WriteLittleEndian(out, SAMPLE_RATE * CHANNELS * SAMPLE_BYTES, 4);
    WriteLittleEndian(out, CHANNELS * SAMPLE_BYTES, 2);
    WriteLittleEndian(out, SAMPLE_BYTES * 8, 2);
    WriteLittleEndian(out << "data", samples.size() * SAMPLE_BYTES, 4);
    for (std::int16_t sample : samples) WriteLittleEndian(out, sample, SAMPLE_BYTES);
    if (!out.flush()) throw std::runtime_error("Cannot write " + file.string());
}

void SoundExport::List(std::ostream& out) {
    for (const Sound& sound : Sound::All())
        out << (sound.IsMusic() ? "music " : "sound ") << sound.Name() << '\n';
}
