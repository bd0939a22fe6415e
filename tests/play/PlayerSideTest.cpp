/*
 * Runs two play scripts against a launched game and checks its state at named points. The fixture
 * launches the game in its constructor, so a test body starts with it already running. Checks
 * reach towers and units through the screen, going from the name of a visible clip to the object
 * that owns it, while money, hero and buttons come from Game(). A check on a tower or on the king
 * thus also fails when its clip cannot be seen.
 */
#include "UnitStates/UnitKillUnit.h"
#include "UnitStates/UnitThrown.h"
#include "krenn/vrStateMgr.h"
#include "play/ScriptTest.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "towers/gGameState.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"
#include "units/gUnit.h"

namespace {

class PlayerSideTest : public ScriptTest {
protected:
    PlayerSideTest() { Launch(); }

    template <class T>
    static T& OwnerOf(const std::string& clipName) {
        // The cast gives null both when nothing visible has this name and when what is found is no
        // Clip. Throwing keeps a null from being dereferenced below.
        const auto* clip = dynamic_cast<Clip*>(Driver::FindVisible(clipName));
        if (!clip) throw std::runtime_error(clipName + " is not to be seen");
        return *clip->OwnerAs<T>();
    }

    static const gTower* TowerOn(const std::string& node) {
        return OwnerOf<gTowerSpot>("spot_" + node).GetTower();
    }
    static const gUnit& Hero() { return *Game().GetHero(); }
    static const gUnit& King() { return OwnerOf<gUnit>("mcBarbarianKing"); }
    static const mcHUDCls& HUD() { return *Game().GetHUD(); }

    // Its type and its level, counted from 1.
    static std::string Describe(const std::string& node) {
        const gTower* tower = TowerOn(node);
        // An empty spot gives an empty string, so a missing tower shows as a plain mismatch. An
        // Archer whose GetLevel() is 0 reads "Archer1".
        return tower ? tower->GetTowerDesc()->Name + std::to_string(tower->GetLevel() + 1) : "";
    }
};

TEST_F(PlayerSideTest, TowersHeroAndSpellsAnswerToTheMouse) {
    // The map sorts by name, so the order written here is not the order of play. Spot mid5 is
    // expected as Archer2, as empty and as Cannon1, which can hold only at different moments of
    // the script.
    const std::map<std::string, std::function<void()>> checks = {
        {"three towers",
         [] {
             EXPECT_EQ(Describe("lower8") + Describe("mid4") + Describe("mid2"), "Swordsman1Archer1Mage1");
             EXPECT_EQ(Game().GetCurMoney(), 0);
         }},
        {"targeting", [] { EXPECT_EQ(TowerOn("mid4")->GetTargetingPriority(), gTower::TARGETING_LAST); }},
        {"hero moved", [] { EXPECT_NEAR(Game().WorldToGlobalPoint(Hero().GetFeet()).x, 265, 10); }},
        {"hero attacks", [] { EXPECT_TRUE(Hero().IsInState<UnitKillUnit>()); }},
        {"berserk",
         [] {
             const gUnit& archer = *TowerOn("mid4")->GetUnits().at(0);
             EXPECT_LT(archer.GetCurUnitDesc().AttackCooldown, archer.GetUnitDesc().AttackCooldown);
         }},
        {"wind",
         [] {
             EXPECT_TRUE(King().IsInState<UnitThrown>());
             EXPECT_FALSE(HUD().windBtn->mouseEnabled);
         }},
        {"meteor cancelled",
         [] {
             EXPECT_EQ(Game().GetStateMgr()->GetCurState(), Game().GetGameState());
             EXPECT_TRUE(HUD().meteorBtn->mouseEnabled);
             EXPECT_EQ(Driver::FindVisible("mcCursorSpell"), nullptr);
         }},
        {"meteor", [] { EXPECT_FALSE(HUD().meteorBtn->mouseEnabled); }},
        {"upgraded", [] { EXPECT_EQ(Describe("mid5"), "Archer2"); }},
        {"sold",
         [] {
             EXPECT_EQ(TowerOn("mid5"), nullptr);
             // An exact match on 110, so gold gained or spent elsewhere by this moment would fail
             // it.
             EXPECT_EQ(Game().GetCurMoney(), (70 + 150) / 2);
         }},
        {"cannon", [] { EXPECT_EQ(Describe("mid5"), "Cannon1"); }},
        {"lightning", [] { EXPECT_TRUE(King().IsDead()); }},
    };
    RunScript("player_side.txt", checks);
}

TEST_F(PlayerSideTest, ATowerIsUpgradedThroughFiveLevels) {
    BuildSettings::Get().PUBLIC_BUILD = false;
    RunScript("five_levels.txt", {{"level five", [] { EXPECT_EQ(Describe("lower5"), "Archer5"); }}});
}

}  // namespace
