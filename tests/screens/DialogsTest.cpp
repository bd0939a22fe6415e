/*
 * Checks what the player sees when one panel stands in front of another, by walking the tree of
 * display objects as it is drawn. The walk passes over hidden and fully transparent branches and
 * reports what lies in the view; the tests use it to count headings and buttons, to find words
 * under a tooltip and to find the heroes in a picture. Dialogs fade and take clicks only after
 * some steps, so the tests either wait before they click or watch the frames one by one.
 */
#include "ScreenTest.h"
#include "core/ColorTransforms.h"
#include "core/gDataBank.h"
#include "core/gUtil.h"
#include "platform/display/Stage.h"
#include "screens/mcVictoryCls.h"
#include "world/gEnemyMgr.h"

namespace {

constexpr Rect VIEW{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
// Matched by name. cancelBtn is not among them, so a question with an okBtn and a cancelBtn counts
// once.
constexpr const char* DISMISSERS[] = {"okBtn", "closeBtn", "backBtn", "exitBtn"};

// Climbs to the root, since an object that is itself visible is still unseen when something above
// it is hidden or has no alpha left. Faint objects count as shown: an alpha of 0.01 passes.
bool IsShown(const DisplayObject& object) {
    for (const DisplayObject* at = &object; at; at = at->Parent()) {
        if (!at->visible || at->alpha <= 0) return false;
    }
    return object.IsOnStage();
}

// Visits a parent before its children. A hidden object ends its whole branch, but one that lies
// outside the view is merely not visited: its children are still tried, each by its own bounds.
void ForEachDrawn(DisplayObject& object, const std::function<void(const DisplayObject&)>& visit) {
    if (!object.visible || object.alpha <= 0) return;
    if (object.StageBounds().Intersects(VIEW)) visit(object);
    if (const Sprite* container = object.AsSprite()) {
        for (const auto& child : container->Children()) ForEachDrawn(*child, visit);
    }
}

// Headings and the buttons that dismiss something, as the player sees them now.
std::pair<int, int> CountHeadingsAndOks() {
    // Both counts start at zero, as a pair made this way sets its members to zero.
    std::pair<int, int> count;
    ForEachDrawn(Stage::Get(), [&count](const DisplayObject& object) {
        if (object.name == "heading") ++count.first;
        if (std::ranges::count(DISMISSERS, object.name) > 0) ++count.second;
    });
    return count;
}

class DialogsTest : public ScreenTest {
protected:
    // Steps on, and at every frame the player sees one heading and one ok at most, and a popup's message
    // wherever its box is.
    void WatchFrames(int steps, const std::string& pairing) {
        for (int step = 0; step < steps; ++step) {
            // One step at a time, so that a second heading showing for a single frame of a fade is
            // caught.
            m_driver->Wait(1);
            const auto [headings, oks] = CountHeadingsAndOks();
            // A failed ASSERT leaves only this function; the caller still goes on to its next
            // step.
            ASSERT_LE(headings, 1) << pairing << ", frame " << step;
            ASSERT_LE(oks, 1) << pairing << ", frame " << step;
            if (DisplayObject* popup = Driver::FindVisible("mcPopupDialog")) {
                const auto& box = popup->AsSprite()->Child<Sprite>("dummy");
                // The message is asked for only once the box itself can be seen; while the box is
                // hidden or out of the view there is nothing to check.
                if (IsShown(box) && box.StageBounds().Intersects(VIEW)) {
                    ASSERT_TRUE(IsShown(*box.FindChild("txtMessage"))) << pairing << ", frame " << step;
                }
            }
        }
    }

    void OpenBattle(int level) {
        Launch();
        IGame::GetInstance()->SkipToBattle(level);
        m_driver->Play(1);
    }
};

TEST_F(DialogsTest, ADialogInFrontShowsTheOnlyHeadingAndTheOnlyOk) {
    // What stands behind, and what opens in front of it; then the way out, and the headings and oks of what
    // stands behind, which come back.
    const std::vector<std::tuple<std::string, std::function<void()>, std::string, std::pair<int, int>>>
        pairings = {
            {"a card over the bestiary",
             [this] {
                 LaunchOnWorldMap([](gGameData& profile) { profile.EnemiesFound = {"Barbarian"}; });
                 Click("bestiaryBtn");
                 // The last click goes straight to the driver, so that the watch starts right
                 // behind it and takes in the opening of the card.
                 m_driver->Click("Barbarian");
             },
             "okBtn",
             {1, 1}},
            {"the skill tutorial over the upgrades",
             [this] {
                 LaunchOnWorldMap([](gGameData& profile) {
                     profile.HonorPts = 1;
                     // Taken out of the tutorials already opened, or it would not come again.
                     profile.TutorialsOpened.erase("sprStunUnlockTut");
                 });
                 m_driver->Click("upgradeBtn");
             },
             "closeBtn",
             {1, 1}},
            {"the upgrade tutorial over the map",
             [this] {
                 LaunchOnWorldMap([](gGameData& profile) {
                     profile.NextLevel = profile.HonorPts = 1;
                     profile.TutorialsOpened.clear();
                 });
             },
             "closeBtn",
             {0, 1}},
            {"the bonus over the map",
             [this] {
                 LaunchOnWorldMap([](gGameData& profile) { profile.NextLevel = 1; });
                 m_driver->Click("bonusHonorBtn");
             },
             "backBtn",
             {0, 1}},
            {"a question over the slots",
             [this] {
                 // This first run is there only to fill slot 0, so that the next one has a slot to
                 // clear.
                 LaunchOnWorldMap();
                 Game().SaveGame(0);
                 Launch();
                 IGame::GetInstance()->OpenSaveSlotSelect();
                 // Without the wait the click on clearBtn could come too early to be taken.
                 m_driver->Wait(DIALOG_STEPS);
                 m_driver->Click("clearBtn");
             },
             "cancelBtn",
             {1, 1}},
            {"a question over the upgrades",
             [this] {
                 LaunchOnWorldMap();
                 Click("upgradeBtn");
                 m_driver->Click("resetBtn");
             },
             "cancelBtn",
             {1, 1}},
            {"a question over the pause menu",
             [this] {
                 OpenBattle(0);
                 Click("pauseBtn");
                 // The pause menu behind has a heading but none of the dismissing buttons, hence
                 // the 1 and 0 expected after the question is cancelled.
                 m_driver->Click("quitBtn");
             },
             "cancelBtn",
             {1, 0}},
            {"a card over the battle",
             [this] {
                 OpenBattle(0);
                 // The card is opened directly, so no orc has to be on the field.
                 Game().GetEnemyMgr()->ShowUnitInfoDlg(*gDataBank::GetInstance().GetUnitDesc("Orc", 0));
             },
             "okBtn",
             {0, 0}},
            {"the rating tutorial over the victory",
             [this] {
                 OpenBattle(0);
                 Profile().TutorialsOpened.erase("sprLevelRatingTut");
                 // The victory screen is put up by hand, which spares the test from winning a
                 // battle.
                 const auto screen = IGame::GetLayer(LAYER_GUI).AddNew<mcVictoryCls>();
                 screen->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
                 screen->SetInfo(1, 6, 0, 6, 0, 0);
             },
             "closeBtn",
             {1, 0}},
            {"a tutorial that comes while the loadout is open",
             [this] {
                 Launch();
                 IGame::GetInstance()->SkipToBattle(10);
                 // This opener does its own watching, because two panels come in turn: the loadout
                 // is watched and closed here, and the tutorial that waited for it is watched by
                 // the loop and closed by a button of the same name.
                 WatchFrames(3 * FPS, "the loadout, with the tutorial of guardians waiting");
                 m_driver->Click("closeBtn");
             },
             "closeBtn",
             {0, 0}},
        };
    for (const auto& [pairing, open, wayOut, behind] : pairings) {
        open();
        // Covers the opening and the time the front panel stands there; the watch after the way
        // out covers its closing.
        WatchFrames(3 * FPS, pairing);
        m_driver->Click(wayOut);
        WatchFrames(DIALOG_STEPS, pairing);
        // Hiding the heading and button behind for good would pass the frame checks, so they must
        // be back now. For the card over the bestiary that means 1 and 1 again.
        EXPECT_EQ(CountHeadingsAndOks(), behind) << pairing;
    }
}

// A button that does not take the click yet does not look as if it would.
TEST_F(DialogsTest, ADialogsButtonsLookClickableOnlyWhileTheyAre) {
    Launch();
    IGame::GetInstance()->SkipToBattle(1);
    // Both rounds use the same tutorial. The click after 6 steps is too early and must leave it
    // open, which gives the second round something to close.
    for (const auto& [steps, bTakesClicks] : {std::pair{6, false}, {DIALOG_STEPS, true}}) {
        m_driver->Wait(steps);
        const DisplayObject& button = *Driver::FindVisible("mcTutorial.closeBtn");
        EXPECT_EQ(button.colorTransform == COLORTRANSF_DEFAULT, bTakesClicks) << steps;
        Click("mcTutorial.closeBtn", 0);
        m_driver->Wait(2);
        // The button looks dull in both rounds, for different reasons: in the first it is not
        // ready yet, in the second it has taken its click.
        EXPECT_NE(button.colorTransform, COLORTRANSF_DEFAULT) << steps;
        m_driver->Wait(DIALOG_STEPS);
        EXPECT_EQ(Shows("mcTutorial"), !bTakesClicks) << steps;
    }
}

TEST_F(DialogsTest, AMeterTooltipHidesNoWordsOfTheCard) {
    OpenBattle(0);
    Game().GetEnemyMgr()->ShowUnitInfoDlg(*gDataBank::GetInstance().GetUnitDesc("Barbarian", 0));
    m_driver->Wait(DIALOG_STEPS);
    for (const char* meter : {"meleeVul", "archerVul", "magicVul", "cannonVul"}) {
        m_driver->Move(Driver::PointOn(meter));
        // The tooltip is looked for only after a step has run with the pointer in its new place.
        m_driver->Wait(1);
        // Has to be an ASSERT, as the next line uses the tooltip that was found.
        ASSERT_TRUE(Shows("sprVulnerabilityTooltip")) << meter;
        const Rect tip = Driver::FindVisible("sprVulnerabilityTooltip")->StageBounds();
        ForEachDrawn(*Driver::FindVisible("mcUnitInfo"), [&](const DisplayObject& object) {
            // Words are any text field, whatever its name; the okBtn is added by name because it
            // must stay readable too.
            const bool bWords = dynamic_cast<const TextField*>(&object) != nullptr || object.name == "okBtn";
            EXPECT_FALSE(bWords && object.StageBounds().Intersects(tip)) << meter << " hides " << object.name;
        });
    }
}

// Every tutorial that pictures a hero pictures the player's: the skill tutorial as the upgrades open, and
// those of the battle.
TEST_F(DialogsTest, ATutorialShowsThePlayersOwnHero) {
    constexpr const char* PICTURES[] = {"sprHeroTut", "sprHUDPanelTut", "sprRushTut", "sprTowerGuardianTut"};
    // Gives the heroes pictured in the open tutorial. It is a set, so several pictures of one hero
    // make one entry, while a picture of another hero adds a second and fails the comparison.
    const auto heroesShown = [] {
        std::set<std::string> shown;
        const auto& gui = IGame::GetInstance()->Children();
        const auto panel =
            std::ranges::find_if(gui, [](const auto& child) { return child->ClassName() == "mcTutorial"; });
        // Without a tutorial the set is empty, which also fails the comparison.
        if (panel == gui.end()) return shown;
        // Each hero's figure, button and skill.
        const std::map<std::string, std::string> pictured = {{"mcHeroMelee", HERO_MELEE},
                                                             {"btnHero", HERO_MELEE},
                                                             {"icon_skill_HeroMelee", HERO_MELEE},
                                                             {"mcHeroMage", HERO_MAGE},
                                                             {"btnHeroMage", HERO_MAGE},
                                                             {"icon_skill_HeroMage", HERO_MAGE},
                                                             {"mcHeroArcher", HERO_ARCHER},
                                                             {"btnHeroArcher", HERO_ARCHER},
                                                             {"icon_skill_HeroArcher", HERO_ARCHER}};
        // Hidden objects are passed over, so a panel may hold all three heroes as long as only the
        // right one is drawn.
        ForEachDrawn(**panel, [&](const DisplayObject& object) {
            if (const auto found = pictured.find(object.ClassName()); found != pictured.end())
                shown.insert(found->second);
        });
        return shown;
    };
    for (const char* hero : {HERO_MELEE, HERO_MAGE, HERO_ARCHER}) {
        LaunchOnWorldMap([hero](gGameData& profile) {
            profile.HeroType = hero;
            // A point to spend and the tutorial not yet opened make it come up with the upgrades.
            profile.HonorPts = 1;
            profile.TutorialsOpened.erase("sprStunUnlockTut");
        });
        m_driver->Click("upgradeBtn");
        m_driver->Play(2 * FPS);
        EXPECT_EQ(heroesShown(), std::set<std::string>{hero}) << hero << " learns a skill";
        for (const char* picture : PICTURES) {
            // Closes the tutorial of the round before, the first time that of the skill, so that
            // only one is open when the heroes are looked up.
            m_driver->Click("closeBtn");
            m_driver->Play(FPS);
            // Opened directly on the root, so the battle's tutorials are tried without playing up
            // to the moments that bring them.
            ASSERT_TRUE(gUtil::OpenTutorial(picture, *IGame::GetInstance(), false));
            m_driver->Play(FPS);
            EXPECT_EQ(heroesShown(), std::set<std::string>{hero}) << hero << " in " << picture;
        }
    }
}

}  // namespace
