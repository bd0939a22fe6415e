/*
 * Tests the skills of enemies and heroes on a running field. Enemies use theirs unasked once the
 * cooldown is over, so those tests step until a state or an effect shows up. Hero skills start
 * through the game state, and those of the mage and the archer first enter an aiming state that
 * waits for a click. ForceCooldown makes a skill ready at once, and the results are mostly
 * compared with the values in the skill's description.
 */
#include "units/gUnitSkill.h"

#include <algorithm>

#include "FieldTest.h"
#include "UnitStates/UnitAttackUnit.h"
#include "UnitStates/UnitPerformSkill.h"
#include "UnitStates/UnitStunned.h"
#include "UnitStates/UnitTeleport.h"
#include "UnitStates/UnitThrown.h"
#include "core/gDataBank.h"
#include "krenn/vrStateMgr.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "towers/gGameState.h"

namespace {

// The whole way to the goal. Tests that need an enemy close to the castle pass only its last
// nodes.
const std::vector<std::string> ROAD = {"entry", "a", "b", "spot", "c", "d", "goal"};

class EnemySkillTest : public FieldTest {
protected:
    // The skill is ready from the start, so the enemy may use it in the first steps.
    static gUnit& SpawnReady(std::string_view type, const std::vector<std::string>& route = ROAD) {
        gUnit& unit = SpawnEnemyOn(type, route);
        unit.GetFirstSkill()->ForceCooldown();
        return unit;
    }

    // The owner turns invisible once its clone is out. A function that returns a value cannot use
    // ASSERT, so after a failed wait at(0) throws if there is no clone.
    gUnit* WaitForClone(const gUnit& owner) {
        EXPECT_TRUE(StepUntil([&] { return owner.HasStateFlag(UNITSTATE_INVISIBLE); }, 5));
        return UnitsNamed("Barbarian").at(0);
    }

    // Skeletons that are still rising are in the grid, but not yet among the manager's units.
    static std::vector<gUnit*> Rising() {
        std::vector<gUnit*> found;
        // The radius is meant to take in the whole field, and the name picks out the skeletons.
        Game().GetUnitMgr()->QueryAround({}, 1000, [&](gUnit& unit) {
            if (unit.GetUnitDesc().Name == "Skeleton") found.push_back(&unit);
        });
        return found;
    }
};

TEST_F(EnemySkillTest, AWizardTeleportsAheadAndIsUntouchableMeanwhile) {
    StartFieldWithoutHero();
    gUnit& wizard = SpawnEnemyOn("DarkWizard", ROAD);
    const gSkillDesc& skill = wizard.GetFirstSkill()->GetSkillDesc();
    // Half a second before the cooldown ends nothing may have happened. The teleport must then
    // come within the next second.
    StepSeconds(skill.Cooldown - 0.5);
    EXPECT_FALSE(wizard.IsInState<UnitTeleport>());
    ASSERT_TRUE(StepUntil([&] { return wizard.IsInState<UnitTeleport>(); }, 1));

    const double from = X(wizard);
    wizard.ApplyDamage(50, ATTACK_MAGIC);
    EXPECT_EQ(Wounds(wizard), 0);
    ASSERT_TRUE(StepUntil([&] { return !wizard.IsInState<UnitTeleport>(); }, 5));
    EXPECT_NEAR(X(wizard) - from, skill.Var1, GROUND_WIDTH);
    // The same blow as before now counts, so it was the teleport that kept the wizard from harm.
    wizard.ApplyDamage(50, ATTACK_MAGIC);
    EXPECT_EQ(Wounds(wizard), 50);
    EXPECT_TRUE(StepUntil([&] { return wizard.IsDestroyed(); }));
    // The wizard was destroyed by reaching the goal, which costs one life.
    EXPECT_EQ(Game().GetCurHP(), MAX_PLAYER_HP - 1);
}

TEST_F(EnemySkillTest, AWarlordSlamsOnlyInAFight) {
    StartFieldWithoutHero();
    gUnit& warlord = SpawnReady("MinotaurWarlord", {"spot", "goal"});
    gUnitSkill& slam = *warlord.GetFirstSkill();
    gUnit& opponent = Dummy("OrcWarchief", 30, PARTY_PLAYER);
    const gUnit& bystander = Dummy("OrcWarchief", 50, PARTY_PLAYER);
    const gUnit& distant = Dummy("OrcWarchief", 150, PARTY_PLAYER);
    const gUnit& flier = Dummy("Imp", 30, PARTY_PLAYER);
    const gUnit& comrade = Dummy("OrcWarchief", 40);
    // Without a fight the skill goes back on cooldown and is not performed, which is why it is
    // made ready again below.
    ASSERT_TRUE(StepUntil([&] { return !slam.IsReady(); }, 1));
    EXPECT_FALSE(warlord.IsInState<UnitPerformSkill>());

    warlord.SendMessage(MSG_ENGAGE, &opponent);
    slam.ForceCooldown();
    // The bystander is watched because the opponent also takes ordinary blows in the fight.
    ASSERT_TRUE(StepUntil([&] { return Wounds(bystander) > 0; }, 4));
    EXPECT_EQ(Wounds(bystander), slam.GetSkillDesc().Var2);
    // The slam spares those too far away, fliers and the warlord's own side.
    EXPECT_EQ(Wounds(distant) + Wounds(flier) + Wounds(comrade), 0);
}

TEST_F(EnemySkillTest, SkeletonsRiseAndMarchEvenIfTheFirstIsKilledRising) {
    StartFieldWithoutHero();
    const gUnit& necromancer = SpawnReady("Necromancer", {"b", "spot", "c", "goal"});
    ASSERT_TRUE(StepUntil([] { return !Rising().empty(); }, 5));
    const std::vector<gUnit*> skeletons = Rising();
    ASSERT_EQ(skeletons.size(), 3u);
    EXPECT_TRUE(UnitsNamed("Skeleton").empty());
    // They rise ahead of their maker, 9 to 91 away: for a necromancer at 100, between 109 and 191.
    for (const gUnit* skeleton : skeletons) EXPECT_NEAR(X(*skeleton), X(necromancer) + 50, 41);

    // They were made one after another, so the first one's think slot follows its maker's.
    gUnit* first =
        *std::ranges::find(skeletons, (necromancer._thinkFrame + 1) % MAX_FRAME_SWITCH, &gUnit::_thinkFrame);
    first->Kill();
    ASSERT_TRUE(StepUntil([&] { return first->IsDestroyed(); }, 8));
    // Every skeleton but the killed one must be walking forwards by now.
    for (const gUnit* skeleton : skeletons) EXPECT_EQ(skeleton->GetVelocity().x > 0, skeleton != first);
}

TEST_F(EnemySkillTest, RisingSkeletonsGoWithTheirSummoner) {
    StartFieldWithoutHero();
    gUnit& necromancer = SpawnReady("Necromancer", {"b", "spot", "c", "goal"});
    ASSERT_TRUE(StepUntil([] { return !Rising().empty(); }, 5));
    const std::vector<gUnit*> skeletons = Rising();
    // The summoner is removed, not killed. The skeletons are not among the manager's units yet, so
    // they have to go together with it.
    necromancer.bDelete = true;
    Step();
    for (const gUnit* skeleton : skeletons) EXPECT_TRUE(skeleton->bDelete && skeleton->IsDestroyed());
    EXPECT_TRUE(Rising().empty());
}

TEST_F(EnemySkillTest, NothingIsSummonedNearTheCastle) {
    StartFieldWithoutHero();
    const gUnit& necromancer = SpawnReady("Necromancer", {"d", "goal"});
    // Ends at whichever comes first, so an empty list afterwards means that the necromancer got to
    // the end without summoning.
    ASSERT_TRUE(StepUntil([&] { return necromancer.IsDestroyed() || !Rising().empty(); }));
    EXPECT_TRUE(Rising().empty());
}

TEST_F(EnemySkillTest, AShapeShifterComesBackWhereItsCloneIsKilled) {
    StartFieldWithoutHero({}, "Barbarian");
    gUnit& owner = SpawnReady("Doppleganger");
    gUnit& clone = *WaitForClone(owner);
    EXPECT_FALSE(owner.GetMovie()->visible);
    // Right after the change neither of the two can be hurt, so these kills must do nothing.
    clone.Kill();
    owner.Kill();
    EXPECT_EQ(Wounds(clone) + Wounds(owner), 0);

    ASSERT_TRUE(StepUntil([&] { return X(clone) > -300; }));
    // The clone is killed in mid-air, yet its owner has to come back with its feet on the road and
    // not where the clone was flying.
    clone.Throw({{0, -10}, 0.95});
    Step(10);
    clone.Kill();
    ASSERT_TRUE(StepUntil([&] { return owner.GetMovie()->visible; }, 4));
    EXPECT_NEAR(owner.GetFeet().y, ROAD_Y, 1);
    EXPECT_NEAR(X(owner), X(clone), 2);
    StepSeconds(1);
    // The owner must not only be visible again but also walk on.
    EXPECT_GT(X(owner), X(clone) + 20);
}

TEST_F(EnemySkillTest, AShapeShifterGoesWithACloneThatHasLeftTheRoad) {
    for (const bool bKilled : {false, true}) {
        StartFieldWithoutHero({}, "Barbarian");
        const gUnit& owner = SpawnReady("Doppleganger", {"d", "goal"});
        gUnit& clone = *WaitForClone(owner);
        // A clone without an edge has left the road, so there is no place on it where the owner
        // could come back.
        ASSERT_TRUE(StepUntil([&] { return !clone.GetCurEdge(); }));
        if (bKilled) clone.Kill();
        EXPECT_TRUE(StepUntil([&] { return owner.IsDestroyed(); }, 3));
        // The pair costs one life between them if the clone gets in, and none if it is killed on
        // the threshold.
        EXPECT_EQ(Game().GetCurHP(), MAX_PLAYER_HP - (bKilled ? 0 : 1));
    }
}

TEST_F(EnemySkillTest, AShapeShifterWithNothingToImitateWalksOn) {
    // An Imp is not something it can turn into, so it must stay visible, alone and on the move.
    StartFieldWithoutHero({}, "Imp");
    const gUnit& owner = SpawnReady("Doppleganger");
    StepSeconds(6);
    EXPECT_EQ(UnitsOf(PARTY_ENEMY).size(), 1u);
    EXPECT_TRUE(owner.GetMovie()->visible);
    EXPECT_GT(owner.GetVelocity().x, 0);
}

class HeroSkillTest : public FieldTest {
protected:
    // The profile is filled in first because the hero is made from it. The skill returned belongs
    // to this hero, so each start needs a new reference.
    gUnitSkill& StartWithSkill(const char* heroType, const std::string& extras = {}) {
        Profile().HeroType = heroType;
        Profile().HeroSkillLevel = 0;
        StartWithHero(extras);
        Hero().GetFirstSkill()->ForceCooldown();
        return *Hero().GetFirstSkill();
    }

    static void Fire() { Game().GetGameState()->ActivateHeroSkill(); }
    // While the player aims, another state has taken the place of the game state.
    static bool IsAiming() { return Game().GetStateMgr()->GetCurState() != Game().GetGameState(); }

    // It stays where it is, but unlike a dummy it can be stunned and thrown.
    static gUnit& Loiterer(std::string_view type, double x) {
        gUnit& unit = Walker(type, x);
        unit.AddStatsModifier({gUnitStatsModifier::FOREVER, UnitStat::Speed, -1});
        return unit;
    }
};

TEST_F(HeroSkillTest, TheStunHoldsAndHurtsEnemiesOnFootNearby) {
    const gSkillDesc& stun = StartWithSkill(HERO_MELEE).GetSkillDesc();
    const gUnit& near = Loiterer("OrcWarchief", 160);
    const gUnit& far = Loiterer("OrcWarchief", 60);
    const gUnit& flier = Loiterer("Imp", 200);
    Fire();
    // The skill needs time before it strikes, so nobody is hurt at the moment it is fired.
    EXPECT_EQ(Wounds(near), 0);

    ASSERT_TRUE(StepUntil([&] { return near.IsInState<UnitStunned>(); }, 3));
    EXPECT_EQ(Wounds(near), stun.Var3);
    EXPECT_EQ(Wounds(far) + Wounds(flier), 0);
    // The stun lasts Var2 seconds, checked 0.2 before and 0.2 after its end. For a stun of 3
    // seconds that is at 2.8 and 3.2.
    StepSeconds(stun.Var2 - 0.2);
    EXPECT_TRUE(near.IsInState<UnitStunned>());
    StepSeconds(0.4);
    EXPECT_FALSE(near.IsInState<UnitStunned>());
}

TEST_F(HeroSkillTest, TheThunderballRunsTheChosenWayAndHitsEachEnemyOnce) {
    gUnitSkill& skill = StartWithSkill(HERO_MAGE);
    const gUnit& first = Loiterer("OrcWarchief", 50);
    const gUnit& second = Dummy("OrcWarchief", -100);
    const gUnit& beyond = Dummy("OrcWarchief", -300);
    const gUnit& behind = Dummy("OrcWarchief", 350);
    Fire();
    // Firing only starts the aiming. It is the click that uses up the skill.
    EXPECT_TRUE(skill.IsReady());
    ClickWorld({100, ROAD_Y});
    EXPECT_FALSE(skill.IsReady());
    ASSERT_TRUE(StepUntil([&] { return first.IsInState<UnitThrown>(); }, 4));

    // Calling a wave early can make the skill ready again with the ball still in flight.
    skill.ForceCooldown();
    // The skill is ready, but while the ball still flies a second shot must not even start to aim.
    Fire();
    EXPECT_FALSE(IsAiming());
    StepSeconds(2);
    EXPECT_TRUE(Game().GetHUD()->stunBtn->mouseEnabled);
    // Exactly one hit's worth, although the ball runs on past this enemy.
    EXPECT_EQ(Wounds(second), skill.GetSkillDesc().Var2);
    EXPECT_EQ(Wounds(beyond) + Wounds(behind), 0);
}

TEST_F(HeroSkillTest, TheBlazingShotExplodesWhereItWasAimed) {
    const gUnitSkill& skill =
        StartWithSkill(HERO_ARCHER, "<Element name='env_hay' fileName='hay1' x='-60' y='200'/>");
    const gUnit& inside = Loiterer("OrcWarchief", -80);
    const gUnit& passed = Dummy("OrcWarchief", 20);
    Fire();
    EXPECT_FALSE(Game().GetHUD()->stunBtn->mouseEnabled);
    // Ends the aiming from outside, without a click. The button has to come back and the skill
    // stays ready, as nothing was shot.
    Game().GetStateMgr()->GetCurState()->bDelete = true;
    Step(2);
    EXPECT_TRUE(Game().GetHUD()->stunBtn->mouseEnabled);
    EXPECT_TRUE(skill.IsReady());
    EXPECT_FALSE(IsAiming());

    Fire();
    ClickWorld({-100, ROAD_Y});
    ASSERT_TRUE(StepUntil([&] { return inside.IsInState<UnitThrown>(); }, 4));
    EXPECT_EQ(Wounds(inside), skill.GetSkillDesc().Var1);
    // The shot flew over this one on its way to -100 and bursts only at the target.
    EXPECT_EQ(Wounds(passed), 0);
    // The explosion also reached the hay at -60.
    EXPECT_EQ(Deeds(ACV_BURNHAYBURN), 1);
}

TEST_F(HeroSkillTest, DyingWhileAimingCancelsTheAim) {
    // HERO_MELEE is left out because his skill strikes without aiming.
    for (const char* type : {HERO_MAGE, HERO_ARCHER}) {
        StartWithSkill(type);
        Fire();
        ASSERT_TRUE(IsAiming());
        Hero().Kill();
        // The aiming state must notice the death by itself, as no click or other input comes.
        Step(3);
        EXPECT_FALSE(IsAiming()) << type;
    }
}

}  // namespace
