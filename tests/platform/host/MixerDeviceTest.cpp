/*
 * Runs the real mixer on SDL's disk driver, which writes raw samples to a file in a temporary
 * folder, and judges the sound by the peaks read back from that file. The fixture opens the device
 * and hands it to the audio layer; the tests then give orders through the sound manager and listen
 * with NextPeak.
 */
#include "platform/host/MixerDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/SoundMgr.h"
#include "platform/Clock.h"
#include "platform/TempFolder.h"

namespace {

// Plays through the real mixer into a file, faster than a loudspeaker would.
class MixerDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // The driver, its file and its delay must be set before the device opens. The hint is
        // reset afterwards so that it does not carry over to later openings in the same process.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        m_device = MixerDevice::Open();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        ASSERT_TRUE(m_device) << SDL_GetError();
        m_audio.SetDevice(m_device.get());
    }

    // The peak of the next half second of output, once what was already on its way has passed.
    float NextPeak() const {
        constexpr size_t ON_ITS_WAY = 8192 * sizeof(float);
        std::vector<float> samples(44100);
        const size_t bytes = samples.size() * sizeof(float);
        // Sizes are in bytes: 32768 past the present end of the file are skipped, and the wait
        // lasts until the next 176400 are written.
        const size_t start = std::filesystem::file_size(m_file) + ON_ITS_WAY;
        while (std::filesystem::file_size(m_file) < start + bytes) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::ifstream(m_file, std::ios::binary)
            .seekg(start)
            .read(reinterpret_cast<char*>(samples.data()), bytes);
        const auto [lowest, highest] = std::ranges::minmax(samples);
        return std::max(-lowest, highest);
    }

    // Members are destroyed in reverse order, so the device goes before the folder that holds its
    // output, and the audio layer before the device it was given.
    TempFolder m_folder;
    const std::filesystem::path m_file = m_folder.Path() / "output.raw";
    std::unique_ptr<AudioDevice> m_device;
    Clock m_clock;
    Audio m_audio;
    SoundMgr m_sounds;
};

TEST_F(MixerDeviceTest, MutePauseAndFadeActOnTheOutput) {
    constexpr float AUDIBLE = 0.02f;
    for (const auto& [name, kind] :
         {std::pair{"wind", SoundMgr::GROUP_SFX}, std::pair{"victory_theme", SoundMgr::GROUP_MUSIC}}) {
        SCOPED_TRACE(name);
        const auto sound = m_sounds.PlayOnce3(name, kind, true);
        EXPECT_GT(NextPeak(), AUDIBLE);

        m_sounds.SetVolume2(0, kind);
        EXPECT_EQ(NextPeak(), 0);
        m_sounds.SetVolume2(1, kind);
        EXPECT_GT(NextPeak(), AUDIBLE);

        m_clock.Advance();
        m_sounds.SetPauseGroup(true, kind);
        EXPECT_EQ(NextPeak(), 0);
        m_sounds.SetPauseGroup(false, kind);
        EXPECT_GT(NextPeak(), AUDIBLE);

        m_sounds.FadeOut(sound);
        // The fade advances with the CheckSounds calls: after 14 a trace must remain, after 16
        // nothing.
        for (int step = 0; step < 14; ++step) m_sounds.CheckSounds();
        const float faint = NextPeak();
        EXPECT_TRUE(faint > 0 && faint < 0.05f) << faint;
        for (int step = 0; step < 2; ++step) m_sounds.CheckSounds();
        EXPECT_EQ(NextPeak(), 0);
    }
}

TEST_F(MixerDeviceTest, CrowdedMixIsLoudButDoesNotClip) {
    m_sounds.PlayOnce3("Zidiroraz", SoundMgr::GROUP_MUSIC, true);
    // Thirty effects join the music, which gives the limiter a heavy sum to hold down.
    for (int i = 0; i < 10; ++i) {
        for (const char* name : {"explosion_loud", "dragon_death", "lightning_loud"}) {
            m_sounds.PlayOnce3(name, SoundMgr::GROUP_SFX, true);
        }
    }
    const float peak = NextPeak();
    EXPECT_GT(peak, 0.5f);
    // At the ceiling itself the limiter would have had to cut a peak off.
    EXPECT_LT(peak, Limiter::CEILING);
}

}  // namespace
