#include <functional>
#include <string>
#include <vector>

#include "BattleTest.h"
#include "core/DialogMgr.h"
#include "core/gUtil.h"
#include "platform/display/TextField.h"
#include "screens/mcUnitInfoCls.h"
#include "towers/gTowerSpot.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"

namespace {

using Kinds = std::vector<std::string>;

const std::string BARBARIAN = "Barbarian";
const std::string HYENA = "Hyena";

gWaveGroup GroupOf(const std::string& kind) {
    gWaveGroup group;
    group.UnitType = kind;
    group.UnitCount = 1;
    group.MinUnitDistance = 25;
    group.WaypointNames = {"node1", "node14"};
    return group;
}

// Map1 with a first wave of a group of each kind, which the player calls, and a second that never comes.
std::function<void(gLevelDesc&)> LevelOf(const Kinds& kinds) {
    return [kinds](gLevelDesc& level) {
        constexpr double NEVER = 1e6;
        std::vector<gWaveGroup> groups;
        for (const std::string& kind : kinds) groups.push_back(GroupOf(kind));
        level.MapName = "map1";
        level.WaveDescs = {{0, groups}, {NEVER, groups}};
        level.Spells = {SPELL_WIND};
    };
}

const TextField* FieldNamed(const DisplayObject& object, std::string_view name) {
    const auto* field = dynamic_cast<const TextField*>(&object);
    if (field && field->name == name) return field;
    if (const auto* container = dynamic_cast<const Sprite*>(&object)) {
        for (const auto& child : container->Children()) {
            if (const TextField* found = FieldNamed(*child, name)) return found;
        }
    }
    return nullptr;
}

class UnitCardsTest : public BattleTest {
protected:
    // The kinds have not been met, on disk as in the game; every tutorial has been seen.
    void StartUnmet(const Kinds& kinds) {
        StartQuietBattle(0, LevelOf(kinds));
        for (const std::string& kind : kinds) Profile().EnemiesFound.erase(kind);
        Game().SaveGame(0);
    }

    // The battle as the game starts it, on the profile that the game holds, or else on the saves.
    static void StartAgain(const Kinds& kinds) {
        if (Game().GetActorMgr()) Game().DestroyGame();
        Game().LevelDescLoadedCb = LevelOf(kinds);
        IGame::GetInstance()->SkipToBattle(0);
        Game().LevelDescLoadedCb = nullptr;
    }

    void Kill() {
        m_app.reset();
        m_app.emplace(m_folder.Path(), Application::Start::Blank);
    }

    static mcUnitInfoCls* CardInView() {
        auto* card = dynamic_cast<mcUnitInfoCls*>(Game().GetDialogMgr()->GetActiveDialog());
        return card && card->CurrentFrame() > 1 ? card : nullptr;
    }

    // The names on the cards that come into view, one after another, each closed as it comes.
    std::vector<std::string> Watch() {
        std::vector<std::string> shown;
        while (StepUntil([] { return CardInView() != nullptr; }, 3)) {
            shown.push_back(FieldNamed(*CardInView(), "txtName")->Text());
            CardInView()->RemoveFromParent();
            Step();
        }
        return shown;
    }

    std::vector<std::string> CardsAtTheNextMeeting(const Kinds& kinds) {
        StartAgain(kinds);
        StartWaves();
        return Watch();
    }
};

// An enemy kind enters the bestiary as it is met, and its card is owed until it has come into view: whatever
// else happens to the card, one that the player never saw comes at the next meeting, in the same run or after
// the game was killed, and one that was seen never comes again.
TEST_F(UnitCardsTest, ACardThatNeverCameIntoViewComesAtTheNextMeeting) {
    const Kinds one = {BARBARIAN};
    const Kinds two = {BARBARIAN, HYENA};
    const auto openTutorial = [] {
        Profile().TutorialsOpened.erase("sprWindTut");
        EXPECT_TRUE(gUtil::OpenTutorial("sprWindTut"));
    };
    struct Moment {
        const char* what;
        const Kinds& kinds;
        std::function<void()> happen;
        std::vector<std::string> owed;  // the cards of the next meeting
    };
    const std::vector<Moment> moments = {
        {"as the wave comes",
         one,
         [this] {
             StartWaves();
             Step();
         },
         {"BARBARIAN"}},
        {"half a second later, as the battle is left",
         one,
         [this] {
             StartWaves();
             StepSeconds(0.5);
             Game().DestroyGame();
         },
         {"BARBARIAN"}},
        {"with the game saved for another cause within the second",
         one,
         [this] {
             StartWaves();
             Step();
             Game().SaveGame(0);
             StepSeconds(0.5);
         },
         {"BARBARIAN"}},
        {"with the battle won within the second",
         one,
         [this] {
             StartWaves();
             Step();
             Game().GetEnemyMgr()->OnGameEnded();
             StepSeconds(3);
         },
         {"BARBARIAN"}},
        {"with the battle lost within the second",
         one,
         [this] {
             StartWaves();
             Step();
             Game().ApplyDamageToPlayer(MAX_PLAYER_HP);
             StepSeconds(3);
         },
         {"BARBARIAN"}},
        {"as its card comes into view",
         one,
         [this] {
             StartWaves();
             ASSERT_TRUE(StepUntil([] { return CardInView() != nullptr; }, 1.2));
         },
         {}},
        {"behind a tutorial in view",
         one,
         [&] {
             StartWaves();
             openTutorial();
             StepSeconds(2);
         },
         {"BARBARIAN"}},
        {"behind a tutorial as the battle is won",
         one,
         [&] {
             StartWaves();
             openTutorial();
             StepSeconds(2);
             Game().GetEnemyMgr()->OnGameEnded();
             Game().GetDialogMgr()->GetActiveDialog()->RemoveFromParent();
             StepSeconds(3);
         },
         {"BARBARIAN"}},
        {"waiting for an open menu as the battle is left",
         one,
         [this] {
             OpenMenuOf(SpotAt("node7"));
             StartWaves();
             StepSeconds(2);
             EXPECT_EQ(CardInView(), nullptr);
             Game().DestroyGame();
         },
         {"BARBARIAN"}},
        {"with two kinds met, as the first card comes into view",
         two,
         [this] {
             StartWaves();
             ASSERT_TRUE(StepUntil([] { return CardInView() != nullptr; }, 1.2));
         },
         {"HYENA"}},
        {"with two kinds met, both cards seen",
         two,
         [this] {
             StartWaves();
             EXPECT_EQ(Watch(), (std::vector<std::string>{"BARBARIAN", "HYENA"}));
         },
         {}},
    };
    for (const auto& [what, kinds, happen, owed] : moments) {
        for (const bool bKilled : {false, true}) {
            SCOPED_TRACE(std::string(what) + (bKilled ? ", and the game killed" : ", and the game going on"));
            StartUnmet(kinds);
            happen();
            // None comes into view under the result.
            if (Game().GetActorMgr() && Game().IsGameOver()) {
                EXPECT_EQ(CardInView(), nullptr);
            }
            if (bKilled) Kill();
            EXPECT_EQ(CardsAtTheNextMeeting(kinds), owed);
            for (const std::string& kind : kinds) EXPECT_TRUE(Profile().EnemiesFound.contains(kind)) << kind;
            Kill();
            EXPECT_EQ(CardsAtTheNextMeeting(kinds), std::vector<std::string>{});
            Game().DestroyGame();
        }
    }
}

// A kind that comes in two groups of a wave, and again in the next wave while its card still waits for the
// player's open menu, gets one card.
TEST_F(UnitCardsTest, AKindMetAgainWhileItsCardWaitsGetsOneCard) {
    const Kinds twice = {BARBARIAN, BARBARIAN};
    StartUnmet(twice);
    OpenMenuOf(SpotAt("node7"));
    StartWaves();
    StepSeconds(2);
    for (gUnit* enemy : UnitsOf(PARTY_ENEMY)) enemy->Kill();
    ASSERT_TRUE(StepUntil([] { return Game().GetEnemyMgr()->CanCallNextWave(); }, 10));
    Game().GetEnemyMgr()->CallNextWave();
    StepSeconds(2);
    EXPECT_EQ(Game().GetEnemyMgr()->GetCurWaveNum(), 2);
    EXPECT_EQ(CardInView(), nullptr);

    Game().SetContextMenu(nullptr);
    EXPECT_EQ(Watch(), std::vector<std::string>{"BARBARIAN"});
    Kill();
    EXPECT_EQ(CardsAtTheNextMeeting(twice), std::vector<std::string>{});
}

}  // namespace
