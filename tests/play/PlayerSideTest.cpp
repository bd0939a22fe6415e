#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "BattleTest.h"
#include "UnitStates/UnitKillUnit.h"
#include "UnitStates/UnitThrown.h"
#include "dev/Driver.h"
#include "krenn/vrStateMgr.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "towers/gGameState.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"

namespace {

using PlayerSideTest = BattleTest;

TEST_F(PlayerSideTest, TowersHeroAndSpellsAnswerToTheMouse) {
    const auto isReady = [](TextCooldownBtn* mcHUDCls::*button) {
        return (Game().GetHUD()->*button)->mouseEnabled;
    };
    const auto archers = [] { return SpotAt("node5").GetTower(); };
    int goldBeforeSale = 0;

    std::map<std::string, std::function<void()>> checks = {
        {"four towers",
         [&] {
             const std::array spots = {"upper5", "node5", "upper2", "upper4"};
             for (std::size_t i = 0; i < spots.size(); ++i) {
                 const gTower* tower = SpotAt(spots[i]).GetTower();
                 ASSERT_NE(tower, nullptr) << spots[i];
                 EXPECT_EQ(tower->GetTowerDesc()->Name, TOWER_TYPES[i]);
                 EXPECT_EQ(tower->GetLevel(), 0);
             }
         }},
        {"level five", [&] { EXPECT_EQ(archers()->GetLevel(), NUM_TOWER_LEVELS - 1); }},
        {"targeting",
         [&] {
             EXPECT_EQ(archers()->GetTargetingPriority(), gTower::TARGETING_LAST);
             goldBeforeSale = Game().GetCurMoney();
         }},
        {"sold",
         [&] {
             EXPECT_EQ(archers(), nullptr);
             EXPECT_GT(Game().GetCurMoney(), goldBeforeSale);
         }},
        {"hero moved", [&] { EXPECT_NEAR(Game().WorldToGlobalPoint(Hero().GetFeet()).x, 560, 10); }},
        {"hero attacks", [&] { EXPECT_TRUE(Hero().IsInState<UnitKillUnit>()); }},
        {"meteor cancelled",
         [&] {
             EXPECT_EQ(Game().GetStateMgr()->GetCurState(), Game().GetGameState());
             EXPECT_TRUE(isReady(&mcHUDCls::meteorBtn));
             EXPECT_EQ(Driver::FindVisible("mcCursorSpell"), nullptr);
         }},
        {"meteor",
         [&] {
             EXPECT_NE(Driver::FindVisible("mcMeteor"), nullptr);
             EXPECT_FALSE(isReady(&mcHUDCls::meteorBtn));
         }},
        {"berserk",
         [&] { EXPECT_LT(Hero().GetCurUnitDesc().AttackCooldown, Hero().GetUnitDesc().AttackCooldown); }},
        {"wind",
         [&] {
             EXPECT_TRUE(std::ranges::any_of(UnitsOf(PARTY_ENEMY), &gUnit::IsInState<UnitThrown>));
             EXPECT_FALSE(isReady(&mcHUDCls::windBtn));
         }},
        {"new loadout",
         [&] {
             Game().DestroyGame();
             Profile().Spells = {SPELL_LIGHTNING, SPELL_METEOR, SPELL_BERSERK};
             StartOnMeadow();
         }},
        {"lightning", [&] { EXPECT_TRUE(UnitsOf(PARTY_ENEMY).at(0)->IsDead()); }},
    };

    BuildSettings::Get().PUBLIC_BUILD = false;
    StartOnMeadow();
    Driver driver(*m_app);
    std::ifstream script(BRONDEL_SCRIPTS "/player_side.txt");
    std::ostringstream output;
    for (std::string line; std::getline(script, line);) {
        SCOPED_TRACE(line);
        if (constexpr std::string_view mark = "# check "; line.starts_with(mark)) {
            const std::string name = line.substr(mark.size());
            checks.at(name)();
            checks.erase(name);
            ASSERT_FALSE(HasFailure());
        } else {
            driver.RunScript(line, output);
        }
    }
    EXPECT_TRUE(checks.empty());
}

}  // namespace
