#include <fstream>

#include "ScreenTest.h"
#include "platform/Embedded.h"

namespace {

// A local build whose documents are good copies until one is spoilt.
class LocalBuildTest : public ScreenTest {
protected:
    LocalBuildTest() {
        BuildSettings::Get().LOCAL_BUILD = true;
        BuildSettings::Get().DocumentFolder = m_documents.Path();
        for (const char* name :
             {"Units", "Emitters", "Towers", "GeneralUpgrades", "Level/level1", "Map/map1"}) {
            Write(name, Good(name));
        }
    }

    static std::string Good(const std::string& name) {
        return std::string(Embedded::Get("Resources/" + name + ".xml"));
    }

    // No text stands for no file.
    void Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = m_documents.Path() / (name + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        if (text.empty()) std::filesystem::remove(file);
    }

    TempFolder m_documents;
};

TEST_F(LocalBuildTest, ABrokenTableIsNamedAndNoScreenOpensWithoutIt) {
    for (const std::string table : {"Units", "Emitters", "Towers", "GeneralUpgrades"}) {
        for (const char* text : {"", "<Cut short"}) {
            Write(table, text);
            Launch(Application::Start::WithIntro);
            m_driver->Wait(10 * FPS);
            ASSERT_TRUE(Says(table + ".xml"));
            Click("okBtn");
            EXPECT_TRUE(Driver::Texts().empty());
        }
        Write(table, Good(table));
    }
}

TEST_F(LocalBuildTest, ABrokenLevelOrMapIsNamedAndLeadsBackToTheWorldMap) {
    const auto withLast = [](std::string text, const std::string& word, const std::string& other) {
        return text.replace(text.rfind(word), word.size(), other);
    };
    const std::string level = "Level/level1";
    const std::string map = "Map/map1";
    const std::pair<std::string, std::string> faults[] = {
        {level, ""},
        {level, "<Level"},
        {map, ""},
        {map, "<Level/>"},
        {map, withLast(Good(map), "elem2=\"", "elem2=\"nowhere")},
        {level, withLast(Good(level), "UnitType=\"", "UnitType=\"Nobody")},
        {level, withLast(Good(level), "Path=\"", "Path=\"nowhere")},
    };

    LaunchOnWorldMap();
    m_driver->Wait(DIALOG_STEPS);
    for (const auto& [name, text] : faults) {
        Write(name, text);
        TurnPage("stage1");
        ASSERT_TRUE(Says("could not be loaded")) << name;
        EXPECT_TRUE(Says(name + ".xml"));
        Click("okBtn");
        Write(name, Good(name));
    }
    TurnPage("stage1");
    EXPECT_NE(Game().GetHero(), nullptr);
}

}  // namespace
