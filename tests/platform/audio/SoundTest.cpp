/*
 * Decodes the game's sounds and checks their samples: length, peak level, quiet edges or a smooth
 * loop, and an opening that no other sound shares. The helpers work on interleaved stereo samples
 * and measure level in decibels relative to full scale. A second test looks up the sounds that the
 * unit table names.
 */
#include "platform/audio/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <set>
#include <span>
#include <sstream>

#include "dev/SoundExport.h"
#include "platform/Embedded.h"

namespace {

using Samples = std::span<const std::int16_t>;

constexpr double FULL_SCALE = 32768;
constexpr size_t STEREO = SoundExport::CHANNELS;
constexpr size_t SAMPLES_PER_SECOND = SoundExport::SAMPLE_RATE * STEREO;

double PeakDecibels(Samples samples) {
    // Both signs promote to int, so max gets two arguments of one type and -32768 negates without
    // overflow. A peak of 16384 gives about -6 dB; silence gives minus infinity, which fails the
    // lower bounds.
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return 20 * std::log10(std::max(-lowest, +highest) / FULL_SCALE);
}

int SteepestStep(Samples samples) {
    int steepest = 0;
    // Neighbours in the span belong to different channels, so a sample is compared with the one a
    // whole frame earlier.
    for (size_t i = STEREO; i < samples.size(); ++i) {
        steepest = std::max(steepest, std::abs(samples[i] - samples[i - STEREO]));
    }
    return steepest;
}

// A loop's end must lead into its beginning like any other moment: without a jump, and without a hole.
void ExpectSeamless(Samples samples) {
    const Samples head = samples.first(SAMPLES_PER_SECOND / 10);
    const Samples tail = samples.last(SAMPLES_PER_SECOND / 10);
    EXPECT_LE(std::abs(head.front() - tail[tail.size() - STEREO]),
              std::max(SteepestStep(head), SteepestStep(tail)));
    EXPECT_GT(PeakDecibels(head), PeakDecibels(samples) - 30);
    EXPECT_GT(PeakDecibels(tail), PeakDecibels(samples) - 30);
}

TEST(SoundTest, EverySoundIsAudibleCleanAndItsOwn) {
    const std::set<std::string> loops = {"fire", "wind", "tick", "flying_castle_engine"};
    std::set<std::vector<std::int16_t>> openings;
    ASSERT_FALSE(Sound::All().empty());
    for (const Sound& sound : Sound::All()) {
        SCOPED_TRACE(sound.Name());
        const auto decoded = SoundExport::Decode(sound);
        const Samples samples = decoded;
        EXPECT_NEAR(sound.Length(), 1000.0 * samples.size() / SAMPLES_PER_SECOND, 0.1);
        const double peak = PeakDecibels(samples);
        EXPECT_GT(peak, -30);
        EXPECT_LT(peak, -1);
        if (sound.IsMusic() || loops.contains(sound.Name())) {
            ExpectSeamless(samples);
        } else {
            // A sound that does not loop would click if it started or ended far from zero; -44 dB
            // is about 207 of 32768.
            EXPECT_LT(PeakDecibels(samples.first(STEREO)), -44);
            EXPECT_LT(PeakDecibels(samples.last(STEREO)), -44);
        }
        // Sounds shorter than half a second are compared whole; emplace reports false when the set
        // already holds an identical opening.
        const Samples opening = samples.first(std::min(samples.size(), SAMPLES_PER_SECOND / 2));
        EXPECT_TRUE(openings.emplace(opening.begin(), opening.end()).second);
    }
}

TEST(SoundTest, EverySoundOfTheUnitTableExists) {
    const std::string_view text = Embedded::Get("Resources/Units.xml");
    pugi::xml_document table;
    ASSERT_TRUE(table.load_buffer(text.data(), text.size()));
    const auto lists = table.select_nodes("//@attackSounds | //@entranceSound");
    ASSERT_FALSE(lists.empty());
    for (const auto& list : lists) {
        std::istringstream names(list.attribute().value());
        for (std::string name; std::getline(names, name, ',');) EXPECT_NO_THROW(Sound::Get(name)) << name;
    }
}

}  // namespace
