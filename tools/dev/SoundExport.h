#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

class Sound;

// Gets the embedded sounds back out of the game, through the decoder that plays them.
namespace SoundExport {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;

// The samples alternate left and right. No device may be open meanwhile.
std::vector<std::int16_t> Decode(const Sound& sound);

void WriteWav(std::string_view name, const std::filesystem::path& file);

// One line each: "sound" or "music", a space and the name.
void List(std::ostream& out);

}  // namespace SoundExport
