#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "PlatformTest.h"
#include "platform/Files.h"
#include "platform/audio/Sound.h"

namespace {

using SoundNamesTest = PlatformTest;

// A misspelt sound would otherwise stop the game, or stay silent, only when its rare moment comes.
TEST_F(SoundNamesTest, EverySoundThatTheSourcesNameExists) {
    // Each of these is followed by names of sounds, and by no other text, to the end of its statement.
    const std::regex use(R"re(((Play(Once|Sound|Shared)\d?|StopShared|\wSound)\(|_SOUND =|_THEME =)re"
                         R"re(|(BlendCue|ResultScreen)\([^,]*,)([^;]*))re");
    const std::regex literal(R"re("(\w+)")re");
    const std::sregex_iterator end;

    int found = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(BRONDEL_SCRIPTS "/../../../src")) {
        if (file.path().extension() != ".cpp") continue;
        std::istringstream source(*ReadFile(file));
        for (std::string line; std::getline(source, line);) {
            if (line.find('"') == std::string::npos) continue;
            std::smatch call;
            if (!std::regex_search(line, call, use)) continue;
            const std::string arguments = call[5];
            for (std::sregex_iterator name(arguments.begin(), arguments.end(), literal); name != end;
                 ++name) {
                ++found;
                EXPECT_NO_THROW(Sound::Get(name->str(1))) << file << ": " << line;
            }
        }
    }
    EXPECT_GT(found, 50) << "the pattern no longer fits the sources";
}

}  // namespace
