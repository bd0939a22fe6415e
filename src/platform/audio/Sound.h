#pragma once

#include <string>
#include <string_view>
#include <vector>

// An effect or a tune, as embedded in the program: Ogg Vorbis data with a name. Only its length is read
// here; decoding is the device's business, so a run without one never pays for it.
class Sound {
public:
    // Throws an error that names the sound if there is none of that name.
    static const Sound& Get(std::string_view name);
    // Effects first, each kind in the order of its names.
    static const std::vector<Sound>& All();

    Sound(std::string_view name, std::string_view data, bool isMusic);

    const std::string& Name() const { return m_name; }
    std::string_view Data() const { return m_data; }
    bool IsMusic() const { return m_bMusic; }
    // In milliseconds.
    double Length() const { return m_length; }

private:
    std::string m_name;
    std::string_view m_data;
    bool m_bMusic;
    double m_length;
};
