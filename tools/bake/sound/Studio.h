#pragma once

#include <filesystem>
#include <string>

#include "Signal.h"

// The outside programs: abc2midi and fluidsynth play scores, sox adds rooms and encodes. Their files pass
// through a folder of the studio's own, which goes with it. Stereo samples alternate left and right.
class Studio {
public:
    explicit Studio(std::filesystem::path soundFont);
    ~Studio();
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    // In stereo. Throws at any complaint about the score, such as a bar of the wrong length.
    Samples Perform(const std::filesystem::path& score) const;
    // A phrase in ABC, in sixteenth notes, on one General MIDI instrument; in mono.
    Samples PerformPhrase(const std::string& phrase, int instrument, int tempo) const;

    // The size runs from 0 to 100. The result is longer, by the time that the room takes to fall silent.
    Samples InRoom(Samples samples, int channels, double size) const;
    void Encode(const Samples& samples, int channels, const std::filesystem::path& file) const;

private:
    std::string Scratch(const std::string& name) const;
    // Returns what the command printed.
    std::string Run(const std::string& command) const;
    void Write(const Samples& samples) const;
    Samples Read() const;

    std::filesystem::path m_soundFont;
    std::filesystem::path m_folder;
};
