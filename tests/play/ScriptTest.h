#pragma once

#include <fstream>

#include "ScreenTest.h"

// Plays the scripts of tests/play/scripts, which `brondel-dev drive` can run as well.
class ScriptTest : public ScreenTest {
protected:
    // Makes the check that each "# check NAME" line names.
    void RunScript(const std::string& file, const std::map<std::string, std::function<void()>>& checks) {
        constexpr std::string_view CHECK = "# check ";
        std::ifstream script(BRONDEL_SCRIPTS "/" + file);
        ASSERT_TRUE(script);
        int number = 0;
        for (std::string line; std::getline(script, line);) {
            SCOPED_TRACE(file + ':' + std::to_string(++number));
            if (line.starts_with(CHECK)) checks.at(line.substr(CHECK.size()))();
            ASSERT_NO_THROW(m_driver->RunScript(line, std::cout));
        }
    }
};
