/*
 * Checks online saves, sign-in and statistics against a portal that is a temporary folder, and the
 * places where ads appear on another build. The portal tests drive the game by clicks and keys,
 * then open the same folder through PortalFolder to see what was written. Build settings are read
 * at launch, so they are set before it. One test leaves the game out and works on PortalFolder
 * alone.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScreenTest.h"
#include "core/QuickZemb.h"
#include "core/SaveRecord.h"
#include "platform/Documents.h"
#include "platform/Embedded.h"
#include "platform/Files.h"
#include "platform/services/PortalFolder.h"

namespace {

// Two enemies, whom the hero beats alone.
constexpr const char* SHORT_LEVEL = R"(
<Level MapName="map1" StartGold="0" Towers="Archer,0" Spells="">
  <Path name="ground" nodes="node1,node2,node3,node4,node5,node6,node7,node8,node9,node10,node13,node14"/>
  <WaveDesc Delay="150000"><WaveGroup UnitType="Barbarian" UnitCount="2" Path="ground" MinUnitDistance="300"/></WaveDesc>
</Level>)";

class PortalTest : public ScreenTest {
protected:
    PortalTest() {
        BuildSettings::Get().PORTAL = PORTAL_ZEMBRIA;
        BuildSettings::Get().ZembriaApiPath = m_portal.Path();
    }

    // Substitute is static, so a level replaced by one test would stay in place for the next; the
    // embedded document is put back even when the test has failed.
    ~PortalTest() override {
        Documents::Substitute("Level/level1", std::string(Embedded::Get("Resources/Level/level1.xml")));
    }

    void LaunchToSaveSlots() {
        Launch(Application::Start::WithIntro);
        m_driver->Await("startBtn");
        Click("startBtn");
        EXPECT_TRUE(Shows("ZembIntro"));
        m_driver->Await("mainStartBtn");
        m_driver->Wait(DIALOG_STEPS);
        TurnPage("mainStartBtn");
    }

    // The field reads A, AD, ADX, AD and at last ADA, so the backspace is tried on the way to the
    // name.
    void SignInAsAda() {
        for (const char* key : {"A", "D", "X", "backspace", "A"}) m_driver->PressKey(key);
        Click("signInBtn");
    }

    PortalFolder Folder() const { return *PortalFolder::Open(m_portal.Path()); }

    // A statistic that was never submitted gives the total of an empty Statistic. Tests that must
    // tell absence from a number call ReadStatistic themselves.
    int Total(const std::string& userName, const std::string& statistic) const {
        return Folder().ReadStatistic(userName, statistic).value_or(PortalFolder::Statistic{}).total;
    }

    TempFolder m_portal;
};

TEST_F(PortalTest, AGameIsSavedOnlineAndLoadedByTheNextRun) {
    LaunchToSaveSlots();
    TurnPage("newOnlineBtn");
    ASSERT_TRUE(Shows("portalSignIn") && Shows("slot1Btn")) << "a guest must sign in first";
    SignInAsAda();
    TurnPage("newOnlineBtn");
    TurnPage("meleeBtn");
    EXPECT_FALSE(Shows("playOnZembBtn"));

    // Must come before the stage is opened, as the battle is built from this document. Its two
    // Barbarians are the 2 that Kills must total below.
    Documents::Substitute("Level/level1", SHORT_LEVEL);
    TurnPage("stage1");
    m_driver->Play(700);
    m_driver->PressKey("E");
    m_driver->Await("saveOnlineBtn");
    m_driver->Play(200);
    EXPECT_TRUE(Folder().ReadItems("SaveSlot", "ADA").empty());
    Click("saveOnlineBtn");
    EXPECT_FALSE(Shows("mcPopupDialog"));

    EXPECT_EQ(Total("ADA", "Kills"), 2);
    for (const char* once : {"Victories", "MapsCompleted", "Finish3Stars"})
        EXPECT_EQ(Total("ADA", once), 1) << once;
    EXPECT_EQ(Folder().ReadStatistic("ADA", "GiantsKilled"), std::nullopt);
    EXPECT_EQ(Folder().ReadStatistic("", "Victories"), std::nullopt) << "the guest won nothing";
    // Both the portal's folder and the game's own save folder are searched, since the user token
    // must reach neither. The iterator also yields folders, and whatever cannot be read counts as
    // empty text.
    for (const auto* folder : {&m_portal, &m_folder}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder->Path())) {
            EXPECT_EQ(ReadFile(file).value_or("").find(QuickZemb::userToken), std::string::npos) << file;
        }
    }

    LaunchToSaveSlots();
    // The second run uses the same two folders. No portrait in the slot shows that the online game
    // was not also saved locally.
    EXPECT_FALSE(Shows("slot1Btn.portrait"));
    Click("loadOnlineBtn");
    TurnPage("item1");
    EXPECT_TRUE(Shows("mcWorldMap") && Profile().bOnlineSlot);
    EXPECT_EQ(Profile().HonorPts, MAX_STARS * HONOR_PER_STAR);
    EXPECT_NE(Game().GetAchievementMgr(), nullptr);
}

TEST_F(PortalTest, ForeignAndDamagedItemsAreRefused) {
    gGameData rich;
    // Has to differ from STARTING_HONOR, or the check in the loop could not tell a refused item
    // from a loaded one.
    rich.HonorPts = 99;
    const std::string sound = SaveRecord::Encode(SaveRecord::Write(rich));
    const std::string user = "../../ada";
    ASSERT_TRUE(Folder().WriteUserName(user));
    ASSERT_TRUE(Folder().AddItem({"SaveSlot", user, user, sound.substr(0, sound.size() / 2)}));
    ASSERT_TRUE(Folder().AddItem({"SaveSlot", user, "BOB", sound}));
    // This item is wholly BOB's and the next file breaks off in mid-JSON, so neither may be
    // listed: the dialog stops at item2. The stream makes no folders, so items/ must exist by
    // then.
    ASSERT_TRUE(Folder().AddItem({"SaveSlot", "BOB", "BOB", sound}));
    std::ofstream(m_portal.Path() / "items/7.json") << R"({"type": 3, "owner": [)";

    LaunchToSaveSlots();
    for (const auto& [item, message] : {std::pair{"item1", "not created by you"}, {"item2", "damaged"}}) {
        Click("loadOnlineBtn");
        EXPECT_FALSE(Shows("item3"));
        TurnPage(item);
        EXPECT_TRUE(Says(message));
        EXPECT_FALSE(Shows("cancelBtn") || Shows("mcWorldMap"));
        EXPECT_EQ(Profile().HonorPts, STARTING_HONOR);
        Click("okBtn");
    }
}

TEST_F(PortalTest, AGuestCannotSaveUntilSignedIn) {
    LaunchToSaveSlots();
    TurnPage("slot1Btn");
    TurnPage("mageBtn");
    // Set by hand, because the game was begun in a local slot and a guest has no way to an online
    // one.
    Profile().bOnlineSlot = true;
    Game().SaveGame(0, /*bOnline=*/true);
    m_driver->Wait(DIALOG_STEPS);
    EXPECT_TRUE(Says("Please make sure that you're logged in."));
    Click("okBtn");

    EXPECT_TRUE(Says("Register for 10% Honor bonus"));
    Click("playOnZembBtn");
    SignInAsAda();
    EXPECT_TRUE(QuickZemb::bLoggedIn);
    Game().SaveGame(0, /*bOnline=*/true);
    EXPECT_EQ(Folder().ReadItems("SaveSlot", "ADA").at(0).label, "ADA");
}

TEST_F(PortalTest, StatisticsGoOutWithEachWaveAndAtADefeat) {
    LaunchToSaveSlots();
    IGame::GetInstance()->SkipToBattle(0);
    m_driver->Play(20 * FPS);
    // The counters are static and are filled in directly instead of being earned in battle. The
    // key press must both send them and set them back to zero, so that the next submission does
    // not count them twice.
    QuickZemb::GiantsKilled = 2;
    QuickZemb::KillsWithMeteor = 3;
    QuickZemb::UnitsBlownByWind = 4;
    m_driver->PressKey("E");
    EXPECT_EQ(QuickZemb::GiantsKilled, 0);
    // Each blow is enough to kill, yet Defeats is expected to be 1: a blow after the defeat adds
    // nothing.
    for (int blow = 0; blow < 2; ++blow) Game().ApplyDamageToPlayer(MAX_PLAYER_HP);
    // Three levels have stars, which gives MapsCompleted 3, and two of them have three, which
    // gives Finish3Stars 2. The level with 0 counts for neither.
    Profile().LevelStars = {3, 1, 0, 3};
    QuickZemb::SubmitStageStats(Profile());

    const auto statistics = nlohmann::json::parse(*ReadFile(m_portal.Path() / "statistics.json"));
    std::map<std::string, int> totals;
    for (const auto& [name, entry] : statistics.at("guests").items()) totals[name] = entry.at("total");
    EXPECT_FALSE(statistics.contains("users"));
    const std::map<std::string, int> expected = {{"GiantsKilled", 2},  {"MeteorKillCount", 3},
                                                 {"EnemiesBlown", 4},  {"Defeats", 1},
                                                 {"MapsCompleted", 3}, {"Finish3Stars", 2}};
    EXPECT_EQ(totals, expected);
}

TEST(PortalFolderTest, EachUserHasStatisticsOfTheirOwn) {
    const TempFolder path;
    const PortalFolder folder = *PortalFolder::Open(path.Path());
    // A guest, two users, and one whose name is the key under which guests are kept.
    const struct {
        const char* userName;
        int value;
    } submissions[] = {{"", 1}, {"ADA", 4}, {"", 2}, {"ADA", 3}, {"BOB", 7}, {"guests", 5}};
    for (const auto& [userName, value] : submissions)
        ASSERT_TRUE(folder.AddStatistic(userName, "Victories", value));
    const auto expect = [&](const char* userName, PortalFolder::Statistic expected) {
        EXPECT_EQ(folder.ReadStatistic(userName, "Victories"), expected) << userName;
    };
    // The values are the latest, the highest and the total. ADA sent 4 and then 3, hence 3, 4 and
    // 7 below; the guest sent 1 and then 2, hence 2, 2 and 3.
    expect("", {2, 2, 3});
    expect("ADA", {3, 4, 7});
    expect("BOB", {7, 7, 7});
    expect("guests", {5, 5, 5});
    EXPECT_EQ(folder.ReadStatistic("CY", "Victories"), std::nullopt);
    EXPECT_EQ(folder.ReadStatistic("ADA", "Defeats"), std::nullopt);

    // A file that someone else has spoilt is taken as empty where it is spoilt.
    ASSERT_TRUE(WriteFileAtomically(path.Path() / "statistics.json",
                                    R"({"users": [1], "guests": {"Victories": 3}})"));
    // Here "users" is a list instead of an object, and the guests' entry is a bare number. Each is
    // replaced by a fresh entry, so both count from 1, and the old 3 is not carried over.
    ASSERT_TRUE(folder.AddStatistic("ADA", "Victories", 1));
    ASSERT_TRUE(folder.AddStatistic("", "Victories", 1));
    expect("ADA", {1, 1, 1});
    expect("", {1, 1, 1});
}

TEST_F(PortalTest, AnUnusableFolderMeansOffThePortal) {
    // Overrides the path set by the constructor, and must do so before the launch.
    BuildSettings::Get().ZembriaApiPath = m_portal.Path() / "missing";
    LaunchToSaveSlots();
    EXPECT_FALSE(QuickZemb::bOnZemb || Shows("loadOnlineBtn"));
}

using AdNetworkTest = ScreenTest;

TEST_F(AdNetworkTest, AdsComeAtTheirThreePlacesOnThatBuildOnly) {
    // The build without a portal goes through the same steps and must show no ad at any of them.
    // With ads, one comes on the fourth view of the map, one on the eighth opening of the
    // upgrades, and one at each pause.
    for (const Portal portal : {PORTAL_NONE, PORTAL_ADNETWORK}) {
        BuildSettings::Get().PORTAL = portal;
        const bool bAds = portal == PORTAL_ADNETWORK;
        for (int view = 1; view <= 4; ++view) {
            LaunchOnWorldMap();
            EXPECT_EQ(Shows("adBetweenLevels"), bAds && view == 4);
        }
        if (bAds) Click("closeAdBtn");

        for (int opening = 1; opening <= 8; ++opening) {
            Click("upgradeBtn");
            EXPECT_EQ(Shows("adShowcase"), bAds && opening == 8);
            Click("exitBtn");
        }
        EXPECT_FALSE(Says("Advertisement"));

        TurnPage("stage1");
        m_driver->Play(1);
        Click("pauseBtn");
        EXPECT_EQ(Shows("adPauseMenu"), bAds);
        Click("continueBtn");
        EXPECT_FALSE(Says("Advertisement"));
    }
}

}  // namespace
