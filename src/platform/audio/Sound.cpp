/*
 * Builds one list of the embedded effects and tunes on first use and looks sounds up in it by
 * name. AddFolder makes a Sound of each path in a folder, and the constructor works out the length
 * from the Ogg Vorbis headers without decoding. The list does not change once built, so the
 * references that Get returns stay valid.
 */
#include "platform/audio/Sound.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/Embedded.h"

namespace {

constexpr std::string_view EXTENSION = ".ogg";

std::uint64_t ReadLittleEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    // Goes from the last byte to the first, which ends up lowest: the bytes 44 AC 00 00 give
    // 0xAC44, or 44100.
    for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The stream's first header holds the sample rate, and its last page the number of samples.
double ReadLength(const std::string& name, std::string_view data) {
    using namespace std::string_view_literals;
    // Before the rate come 7 bytes of packet type and signature, 4 of version and 1 of channel
    // count.
    constexpr size_t RATE_OFFSET = 12;
    // Before the count come the 4 letters "OggS", a version byte and a flags byte.
    constexpr size_t SAMPLE_COUNT_OFFSET = 6;

    const size_t header = data.find("\1vorbis"sv);
    const size_t lastPage = data.rfind("OggS\0"sv);
    if (header != data.npos && lastPage != data.npos) {
        const auto rate = ReadLittleEndian(data.substr(header + RATE_OFFSET, 4));
        const auto samples = ReadLittleEndian(data.substr(lastPage + SAMPLE_COUNT_OFFSET, 8));
        // 88200 samples at a rate of 44100 give 2000 ms.
        if (rate > 0 && samples > 0) return 1000.0 * static_cast<double>(samples) / static_cast<double>(rate);
    }
    throw std::runtime_error("Sound \"" + name + "\" is not Ogg Vorbis data");
}

void AddFolder(std::vector<Sound>& sounds, std::string_view folder, bool isMusic) {
    auto paths = Embedded::List(folder);
    std::ranges::sort(paths);
    for (std::string_view path : paths) {
        // The folder is given with its slash: "sound/click.ogg" has 15 characters, less 6 and 4,
        // which leaves "click".
        const auto name = path.substr(folder.size(), path.size() - folder.size() - EXTENSION.size());
        sounds.emplace_back(name, Embedded::Get(path), isMusic);
    }
}

}  // namespace

const Sound& Sound::Get(std::string_view name) {
    const auto found = std::ranges::find(All(), name, &Sound::Name);
    if (found == All().end()) throw std::runtime_error("Unknown sound \"" + std::string(name) + "\"");
    return *found;
}

const std::vector<Sound>& Sound::All() {
    static const std::vector<Sound> all = [] {
        std::vector<Sound> sounds;
        AddFolder(sounds, "sound/", false);
        AddFolder(sounds, "music/", true);
        return sounds;
    }();
    return all;
}

// The class declares m_name before m_length, so the name is ready when ReadLength needs it for its
// error.
Sound::Sound(std::string_view name, std::string_view data, bool isMusic)
    : m_name(name), m_data(data), m_bMusic(isMusic), m_length(ReadLength(m_name, data)) {}
