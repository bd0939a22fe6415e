#include <fstream>

#include "ScreenTest.h"
#include "core/DialogMgr.h"
#include "platform/Embedded.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"

namespace {

// A copy of a document with one fault, and words that its notice must hold.
struct Fault {
    std::string Document;
    // With an attribute: the element that begins at the first match. Without: the first match, which the
    // value replaces. "" stands for the whole text, "root" for the name of the root element, and "A...B" for
    // all from the first A to the B that follows it.
    std::string Where;
    std::string Attribute;
    std::string Value;
    std::string Says;
};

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

    static std::string Spoilt(const Fault& fault) {
        std::string text = Good(fault.Document);
        const std::string& where = fault.Where;
        const auto replace = [&text](std::size_t from, std::size_t to, const std::string& by) {
            EXPECT_TRUE(from <= to && to <= text.size());
            if (from <= to && to <= text.size()) text.replace(from, to - from, by);
        };
        const std::size_t at = text.find(where);
        if (!fault.Attribute.empty()) {
            const std::size_t value =
                text.find(' ' + fault.Attribute + "=\"", at) + fault.Attribute.size() + 3;
            EXPECT_LT(value, text.find('>', at)) << fault.Attribute << " is not in " << where;
            replace(value, text.find('"', value), fault.Value);
        } else if (where.empty()) {
            text = fault.Value;
        } else if (where == "root") {
            std::size_t start = text.find('<') + 1;
            while (!std::isalpha(static_cast<unsigned char>(text[start]))) start = text.find('<', start) + 1;
            const std::string name = text.substr(start, text.find_first_of(" >", start) - start);
            const std::size_t end = text.rfind("</" + name) + 2;
            replace(end, end + name.size(), fault.Value);
            replace(start, start + name.size(), fault.Value);
        } else if (const std::size_t dots = where.find("..."); dots != std::string::npos) {
            const std::string last = where.substr(dots + 3);
            const std::size_t from = text.find(where.substr(0, dots));
            replace(from, text.find(last, from) + last.size(), fault.Value);
        } else {
            replace(at, at + where.size(), fault.Value);
        }
        return text;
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

TEST_F(LocalBuildTest, ABrokenTableIsNamedAndTheGameCloses) {
    const Fault faults[] = {
        {"Units", "", "", "", "Units.xml cannot be read"},
        {"Emitters", "</EmitterDescs>", "", "", "Emitters.xml:"},
        {"Units", "root", "", "Level", "Units.xml, line 4, Level: stands where UnitDescs belongs"},
        {"Units", R"(<UnitDesc name="HeroArcher"...>)", "", "", "lacks the row of HeroArcher at level 0"},
        {"Units", R"(name="Barbarian")", "speed", "0", "speed is \"0\", not a number from 1"},
        {"Units", R"(name="Barbarian")", "speed", "1e300", "speed is \"1e300\""},
        {"Units", "<HeroUpgradePrices", "HP", "5x,8,10,12,14", "HeroUpgradePrices: HP is \"5x\""},
        {"Towers", "<TowerUpgrade ", "Price", "-4", "TowerUpgrade: Price is \"-4\""},
        {"Towers", R"(Level="1")", "Price", "lots", "Price is \"lots\""},
        {"Towers", R"(<TowerUpgrade Level="4")", "Level", "3", "upgrade of Swordsman at level 4"},
        {"GeneralUpgrades", "root", "", "Upgrades", "Upgrades: stands where GeneralUpgrades"},
        {"GeneralUpgrades", "<GeneralUpgrade ", "Price", "1e12", "GeneralUpgrade: Price is \"1e12\""},
        {"GeneralUpgrades", "WindLength", "", "Gold", "ParameterName \"Gold\""},
    };

    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.Document + ": " + fault.Says);
        Write(fault.Document, Spoilt(fault));
        Launch();
        m_driver->Wait(DIALOG_STEPS);
        EXPECT_TRUE(Says("The game must close"));
        EXPECT_TRUE(Says(fault.Says)) << testing::PrintToString(Driver::Texts());
        EXPECT_FALSE(m_app->HasEnded());
        Click("okBtn");
        EXPECT_TRUE(m_app->HasEnded());
        Write(fault.Document, Good(fault.Document));
    }
}

TEST_F(LocalBuildTest, ABrokenLevelOrMapIsNamedAndLeadsBackToTheWorldMap) {
    const std::string level = "Level/level1";
    const std::string map = "Map/map1";
    const std::string group = "<WaveGroup ";
    const std::string firstNode = R"(name="node1")";
    const Fault faults[] = {
        {level, "", "", "", "Level/level1.xml cannot be read"},
        {map, "</Level>", "", "", "Map/map1.xml:"},
        {map, "", "", "<Level/>", "has 0 backgrounds"},
        // Numbers that would crash, hang or strand the battle.
        {map, firstNode, "x", "nan", "line 9, Element \"node1\": x is \"nan\", not a number from -20000"},
        {map, firstNode, "x", "1e300", "x is \"1e300\""},
        {level, group, "UnitCount", "100000", "line 8, WaveGroup of \"Barbarian\": UnitCount is \"100000\""},
        {level, group, "UnitCount", "2000000000", "UnitCount is \"2000000000\""},
        {level, group, "UnitCount", "-4", "UnitCount is \"-4\""},
        {level, group, "UnitCount", "NaN", "UnitCount is \"NaN\""},
        {level, group, "UnitCount", "4294967295", "UnitCount is \"4294967295\""},
        {level, group, "UnitCount", "4.5", "not a whole number"},
        {level, "<WaveDesc...</Level>", "", "</Level>", "Level/level1.xml, line 2, Level: has no WaveDesc"},
        {level, group, "MinUnitDistance", "nan", "MinUnitDistance is \"nan\""},
        {level, group, "Path", "ground\" StartingOffset=\"1e300", "StartingOffset is \"1e300\""},
        {level, R"(<WaveDesc Delay="17")", "Delay", "1e300", "WaveDesc: Delay is \"1e300\""},
        {level, "<Level ", "StartGold", "-500", "StartGold is \"-500\""},
        {level, "<Level ", "StartGold", "99999999999", "StartGold is \"99999999999\""},
        // Names of what is not there.
        {level, group, "UnitType", "Nobody",
         "Level/level1.xml, line 8, WaveGroup of \"Nobody\": names the unit \"Nobody\", which Units.xml "
         "lacks"},
        {level, group, "Path", "nowhere", "names the path \"nowhere\", which the level lacks"},
        {level, "node9,", "", "node99,", "the node \"node99\", which Map/map1.xml lacks"},
        {level, "<Level ", "Spells", "Wind,Firestorm", "Spells name \"Firestorm\""},
        {level, "<Level ", "Towers", "Ballista,0", "Towers name \"Ballista\""},
        {level, "<Level ", "Towers", "Swordsman,9", "the cap of Swordsman is \"9\""},
        {level, group, "Path", "ground\" WaveType=\"stampede", "WaveType \"stampede\" is none of"},
        {level, "root", "", "Levels", "Levels: stands where Level belongs"},
        {map, R"(elem1="node1")", "elem2", "nowhere", "link from \"node1\" to \"nowhere\": elem2 names"},
        {map, R"(<Element name="node2")", "name", "node1", "line 19, Element \"node1\": is the second node"},
        {map, R"(<Element name="arrow")", "layer", "99", "layer is \"99\", not a whole number from 0 to 2"},
        {map, R"(<Element name="hero"...>)", "", "", "Level: has tower spots but no hero start"},
        {map, R"(name="spot_upper4")", "x", "abc", "x is \"abc\""},
        {map, R"(value="walk")", "", R"(value="hop")", "the type \"hop\" is none of walk, climb, helper"},
    };

    LaunchOnWorldMap();
    m_driver->Wait(DIALOG_STEPS);
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.Document + ": " + fault.Says);
        Write(fault.Document, Spoilt(fault));
        TurnPage("stage1");
        EXPECT_TRUE(Says("This battle could not be loaded"));
        EXPECT_TRUE(Says(fault.Says)) << testing::PrintToString(Driver::Texts());
        Click("okBtn");
        EXPECT_TRUE(Shows("stage1"));
        EXPECT_EQ(Game().GetMap(), nullptr);
        Write(fault.Document, Good(fault.Document));
    }
    TurnPage("stage1");
    EXPECT_NE(Game().GetHero(), nullptr);
}

TEST_F(LocalBuildTest, TheToolsWaitForTheTablesAndForNoDialogForEver) {
    Launch();
    m_driver->AwaitTables();
    Game().NewGame(0);
    IGame::GetInstance()->SkipToBattle(0);
    m_driver->Wait(3);
    ASSERT_NE(Game().GetHero(), nullptr);

    // A dialog that is no tutorial and that nothing closes.
    const auto notice = Library::Create<Clip>("mcTowerSpot");
    IGame::GetLayer(LAYER_GUI).AddChild(notice);
    Game().GetDialogMgr()->AddDialog(notice);
    EXPECT_THROW(m_driver->Play(1), std::runtime_error);
    EXPECT_THROW(m_driver->Await("nothingOfThisName"), std::runtime_error);
}

}  // namespace
