// The six beasts with their real art, on the meadow.

#include <algorithm>

#include "BattleTest.h"
#include "UnitStates/GiantAttackUnit.h"
#include "UnitStates/GiantVacuum.h"
#include "UnitStates/UnitStandGuard.h"
#include "UnitStates/UnitThrown.h"
#include "giants/GiantEvents.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "towers/gTower.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"
#include "world/gPathNode.h"

namespace {

// Bystanders start with this HP, so anything lower is a wound. It doubles as the money for an
// upgrade.
constexpr int TOUGH = 1'000'000;

class BeastTest : public BattleTest {
protected:
    // The hook is static and captures this fixture and a giant of its battle. Left in place, it
    // would call into both after they are gone, in the next test that has a giant attack.
    ~BeastTest() override { GiantAttackUnit::fnAttackStarted = nullptr; }

    // The attacks that the giant begins from now on.
    const std::vector<std::string>& RecordAttacks(const gGiant& giant) {
        // One hook hears the attacks of every giant, so it picks out the one asked for by its
        // address. The list that is returned keeps growing as the battle goes on.
        GiantAttackUnit::fnAttackStarted = [this, &giant](const gGiant& attacker, const std::string& attack) {
            if (&attacker == &giant) m_begun.push_back(attack);
        };
        return m_begun;
    }

    // The beast is the whole of the only wave.
    gGiant& StartWith(const std::string& type, const std::string& riders = {}) {
        // Cuts the level down to one wave with one group of one unit, and allows every tower its
        // highest level. The riders' text goes to the giant as a parameter of its group.
        StartQuietBattle(0, [&](gLevelDesc& level) {
            level.WaveDescs.resize(1);
            level.WaveDescs[0].WaveGroups.resize(1);
            gWaveGroup& group = level.WaveDescs[0].WaveGroups[0];
            group.UnitType = type;
            group.UnitCount = 1;
            if (!riders.empty()) group.CustomParams = {{"Riders", riders}};
            for (const char* tower : TOWER_TYPES) level.TowerLevels[tower] = NUM_TOWER_LEVELS;
        });
        RemoveHero();
        EXPECT_TRUE(StepUntil([] { return Game().GetEnemyMgr()->CanCallNextWave(); }));
        StartWaves();
        EXPECT_TRUE(StepUntil([] { return !UnitsOf(PARTY_ENEMY).empty(); }));
        // Takes the first enemy to be the giant, so it must come before its own riders in the
        // list.
        return *UnitsOf(PARTY_ENEMY).at(0)->AsGiant();
    }

    // Giants walk towards smaller x. The wait also lasts until an attack under way has ended, so
    // that the caller finds the giant walking. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    void WalkTo(const gGiant& giant, double x) {
        ASSERT_TRUE(StepUntil([&] { return giant.GetPosition().x < x && !IsAttacking(giant); }, 120));
    }

    // It stays where it is put, on the road or over it, until it is thrown.
    static gUnit& Bystander(Vec2 place, Party party = PARTY_PLAYER) {
        gUnit& unit = SpawnEnemyOn("Orc", {"node7", "node8"});
        unit.SetParty(party);
        // Ties the unit to the road's edge, though the place may lie well above it. With no speed
        // and no damage it can neither wander out of an attack's reach nor wear the giant down.
        unit.AttachToPathEdge(unit.GetCurEdge(), place.x, place.y);
        unit.GetCurUnitDesc().HP = TOUGH;
        unit.GetCurUnitDesc().Speed = unit.GetCurUnitDesc().ClimbSpeed = 0;
        unit.GetCurUnitDesc().AttackDamage = 0;
        return unit;
    }

    // The vacuum runs in a state of its own, so a check for GiantAttackUnit alone would take the
    // giant for idle during it.
    static bool IsAttacking(const gGiant& giant) {
        return giant.IsInState<GiantAttackUnit>() || giant.IsInState<GiantVacuum>();
    }
    static int HP(const gUnit& unit) { return unit.GetCurUnitDesc().HP; }

    static int Count(std::string_view type) {
        return static_cast<int>(std::ranges::count_if(
            UnitsOf(PARTY_ENEMY), [&](const gUnit* unit) { return unit->GetUnitDesc().Name == type; }));
    }

    // Engages the giant until it makes the attack, and returns as the move starts to play.
    void Provoke(gGiant& giant, gUnit& engager, const std::string& attack) {
        // The engager must stand where the giant would choose this very attack. A giant may turn
        // an engagement down, so it is asked up to 200 times: if one in ten is taken, as with the
        // dragon, the chance that all are refused is below one in a billion.
        ASSERT_EQ(giant.SelectAttack(engager), giant.GetAttackDesc(attack));
        giant.Cooldown();
        for (int i = 0; i < 200 && !IsAttacking(giant); ++i) giant.SendMessage(MSG_ENGAGE, &engager);
        ASSERT_TRUE(StepUntil([&] { return giant.GetCurrentAnim() == attack; }, 2));
    }

private:
    std::vector<std::string> m_begun;
};

// Ordered from mildest to worst, because the test keeps the worst harm seen with std::max.
enum class Harm { None, Wounded, Thrown, Eaten };

struct Life {
    std::string Type;
    std::vector<std::pair<std::string, Harm>> Attacks;  // those that an engagement starts
};

// GoogleTest finds this by its name and uses the text to name each beast's tests, so a Type may
// hold only letters, digits and underscores.
void PrintTo(const Life& life, std::ostream* out) {
    *out << life.Type;
}

class GiantLifeTest : public BeastTest, public testing::WithParamInterface<Life> {};

TEST_P(GiantLifeTest, SoldiersClimbToItsWeakPointAndFallWhenItDies) {
    gGiant& giant = StartWith(GetParam().Type);
    // A giant that does no damage cannot kill the soldiers before they reach the weak point.
    giant.GetCurUnitDesc().AttackDamage = 0;
    gTower& tower = BuildTower(TOWER_SWORDSMAN, "node7");
    if (giant.IsFlying()) {  // it is boarded from an upper story
        Game().SetCurMoney(TOUGH);
        tower.StartUpgrade();
    }
    const int fullHP = HP(giant);

    ASSERT_TRUE(StepUntil([&] { return HP(giant) < fullHP; }, 120));
    EXPECT_TRUE(std::ranges::any_of(tower.GetUnits(), [&](const gUnit* unit) {
        return unit->IsClimbingGiant() && unit->GetWorldPos().Distance(giant.GetWorldWeakPoint()) < 20;
    }));

    giant.Kill();
    // The climbers must be off once the body is marked for deletion, before it fades, and the
    // giant itself goes only after the fade.
    ASSERT_TRUE(StepUntil([&] { return giant._bDeleteSoon; }, 6));
    Step(10);
    EXPECT_TRUE(std::ranges::none_of(UnitsOf(PARTY_PLAYER), &gUnit::IsClimbingGiant));
    ASSERT_TRUE(StepUntil([&] { return giant.GetMovie()->alpha < 0.5; }, 6));
    EXPECT_TRUE(StepUntil([&] { return giant.IsDestroyed(); }, 3));
}

TEST_P(GiantLifeTest, OnlyItsWeakPointCanBeHurt) {
    gGiant& giant = StartWith(GetParam().Type);
    WalkTo(giant, 400);
    const int fullHP = HP(giant);
    // Both blasts have the same strength and type and differ in place and size: a wide one over
    // the body that costs nothing, then a small one on the weak point.
    gUnit::DamageArea(Rect::Around(giant.GetPosition() + Vec2{0, 30}, 300, 70), 100, PARTY_ENEMY,
                      ATTACK_SIEGE);
    EXPECT_EQ(HP(giant), fullHP);
    gUnit::DamageArea(Rect::Around(giant.GetWorldWeakPoint(), 10, 10), 100, PARTY_ENEMY, ATTACK_SIEGE);
    EXPECT_LT(HP(giant), fullHP);
}

TEST_P(GiantLifeTest, EachAttackDoesItsHarmAndEnds) {
    gGiant& giant = StartWith(GetParam().Type);
    WalkTo(giant, 130);
    // Recording starts after the walk, so attacks made on the way do not count towards the one
    // expected of each kind.
    const std::vector<std::string>& begun = RecordAttacks(giant);
    for (const auto& [attack, harm] : GetParam().Attacks) {
        SCOPED_TRACE(attack);
        const Vec2 place = giant.GetAreaBox("attackarea_" + attack).Centre();
        // Stands in the same spot as the victims but on the giant's side, and must come through
        // unhurt.
        const gUnit& ally = Bystander(place, PARTY_ENEMY);
        std::vector<gUnit*> victims(8);  // a blow misses some
        for (gUnit*& victim : victims) victim = &Bystander(place);
        Provoke(giant, *victims[0], attack);
        // Only the player's own behaviour takes a throw straight after being let go.
        if (attack == "vacuum") {
            auto& guard = victims[0]->GetRootState().GetState<UnitStandGuard>();
            guard.SetPosition(place, victims[0]->GetCurEdge());
            victims[0]->GetRootState().SetChild(&guard);
        }

        // Gathered over all steps of the attack, since a victim who is in the air at one step may
        // have landed by the last.
        Harm done = Harm::None;
        ASSERT_TRUE(StepUntil(
            [&] {
                for (const gUnit* victim : victims) {
                    if (HP(*victim) < TOUGH) done = std::max(done, Harm::Wounded);
                    if (victim->IsAirborne()) done = std::max(done, Harm::Thrown);
                    if (victim->bDelete) done = Harm::Eaten;
                }
                return !IsAttacking(giant);
            },
            6));
        EXPECT_EQ(done, harm);
        EXPECT_EQ(std::ranges::count(begun, attack), 1);  // the vacuum too, which takes the attack's place
        EXPECT_EQ(giant.GetCurrentAnim(), ANIM_WALK);
        // An ordinary attack leaves the giant waiting for its next one, while the vacuum leaves it
        // ready at once.
        EXPECT_EQ(giant.IsAttackReady(), attack == "vacuum");
        EXPECT_TRUE(HP(ally) == TOUGH && !ally.bDelete);
        // Removed, and gone after two steps, so that the next attack meets only its own victims.
        for (gUnit* victim : victims) victim->bDelete = true;
        Step(2);
    }
}

// Three tests for each of six beasts. The horse has no attacks, so its
// EachAttackDoesItsHarmAndEnds only walks it into place.
INSTANTIATE_TEST_SUITE_P(
    Beast, GiantLifeTest,
    testing::Values(Life{"Golem", {{"stomp", Harm::Wounded}, {"headSmack", Harm::Wounded}}},
                    Life{"Treant", {{"slam", Harm::Wounded}}}, Life{"TrojanHorse", {}},
                    Life{"Mammoth",
                         {{"stomp", Harm::Wounded}, {"blow", Harm::Thrown}, {"vacuum", Harm::Thrown}}},
                    Life{"Dragon", {{"fire_breath", Harm::Wounded}, {"head_shake", Harm::None}}},
                    Life{"Turtle", {{"eat", Harm::Eaten}}}),
    testing::PrintToStringParamName());

TEST_F(BeastTest, ClimbersAreLostWithAGiantThatWalksOff) {
    gGiant& horse = StartWith("TrojanHorse");
    Bystander({600, 140}, PARTY_ENEMY);  // keeps the battle going
    const gTower& tower = BuildTower(TOWER_SWORDSMAN, "node7");
    ASSERT_TRUE(StepUntil([&] { return horse.GetPosition().x < -500; }, 120));
    // A copy, cut down to those who are on the horse now. It must not be empty, or the check that
    // all are destroyed would pass with nobody to check.
    std::vector<gUnit*> climbers = tower.GetUnits();
    std::erase_if(climbers, [](const gUnit* unit) { return !unit->IsClimbingGiant(); });
    ASSERT_FALSE(climbers.empty());

    ASSERT_TRUE(StepUntil([&] { return horse.IsDestroyed(); }));
    Step(5);
    EXPECT_TRUE(std::ranges::all_of(climbers, &gUnit::IsDestroyed));
}

TEST_F(BeastTest, TheDragonIgnoresMostEngagementsAndItsWingsBreakInTurn) {
    gGiant& dragon = StartWith("Dragon");
    int accepted = 0;
    for (int i = 0; i < 1000; ++i)
        accepted += dragon.AttackStartingCb(dragon, *dragon.GetAttackDesc("fire_breath"));
    // At one in ten, 1000 tries give 100 on average with a standard deviation of about 9.5, so a
    // margin of 35 is rarely missed by chance.
    EXPECT_NEAR(accepted, 100, 35);

    const auto shows = [&](const char* part) { return dragon.GetMovie()->Child(part).visible; };
    Bystander({0, 210}, PARTY_ENEMY);  // keeps the battle going
    dragon.Kill();
    ASSERT_TRUE(StepUntil([&] { return !shows("wing_f"); }, 2));
    EXPECT_TRUE(shows("death_wing_upper_b"));
    ASSERT_TRUE(StepUntil([&] { return shows("death_wing_lower_b_b"); }, 1));
    // Here death_wing_lower_b has already given way to its broken part while death_wing_lower_f
    // still shows whole; that one follows within the next wait.
    EXPECT_TRUE(shows("death_wing_lower_f") && !shows("death_wing_lower_b"));
    EXPECT_TRUE(StepUntil([&] { return shows("death_wing_lower_f_b"); }, 1));
}

TEST_F(BeastTest, TheTreantSowsSixWeeants) {
    StartWith("Treant");
    EXPECT_TRUE(StepUntil([] { return Count("Weeant") == 6; }, 45));
}

TEST_F(BeastTest, TheHorseLeansOnASlopeAndItsCrewKeepsTheBattleGoing) {
    gGiant& horse = StartWith("TrojanHorse");
    WalkTo(horse, 220);
    EXPECT_NEAR(horse.GetMovie()->Rotation(), -20, 0.01);
    const DisplayObject& wheel = horse.GetMovie()->Child("wheel_f");
    const double angle = wheel.Rotation();
    Step();
    // The wheel turns 6 degrees for each unit of speed. The remainder brings the difference
    // between -180 and 180, so a turn from 359 to 5 counts as 6 and not as -354.
    EXPECT_NEAR(std::remainder(wheel.Rotation() - angle, 360), 6 * horse.GetVelocity().x, 0.01);

    horse.Kill();
    StepSeconds(8);
    EXPECT_EQ(Count("Barbarian"), 10);  // the fall from the hatch has killed none
    EXPECT_FALSE(Game().IsGameOver());
}

TEST_F(BeastTest, RidersKeepTheirSeatsOnTheMammoth) {
    gGiant& mammoth = StartWith("Mammoth", "body,body_node4,body_node6,4,0,20,GoblinArcher");
    WalkTo(mammoth, 100);
    const gLimb& body = *mammoth.GetLimbByName("body");
    ASSERT_EQ(body.GetClimbers().size(), 4U);
    for (const gUnit* rider : body.GetClimbers()) {
        const Vec2 feet = body.WorldToLocal(rider->GetFeet());
        // FindClosestEdge takes the feet in world coordinates, but GetClosestLocalPoint wants them
        // in the limb's own, so both forms are needed.
        EXPECT_LT(body.FindClosestEdge(rider->GetFeet().x, rider->GetFeet().y)
                      ->GetClosestLocalPoint(feet.x, feet.y)
                      .Distance(feet),
                  GROUND_WIDTH + 2);
    }
}

// Like a room test on any giant that walks off the map, the blow of a mammoth off every edge finds nobody.
TEST_F(BeastTest, AMammothOffEveryEdgeBlowsNobodyAway) {
    gGiant& mammoth = StartWith("Mammoth");
    WalkTo(mammoth, 130);
    std::vector<gUnit*> soldiers(8);  // a blow misses some
    for (gUnit*& soldier : soldiers) soldier = &Bystander(mammoth.GetAreaBox("attackarea_blow").Centre());
    const auto anyThrown = [&] { return std::ranges::any_of(soldiers, &gUnit::IsInState<UnitThrown>); };

    gPathEdge* road = mammoth.GetCurEdge();
    mammoth.SetCurEdge(nullptr);
    gUtil::Blow(mammoth);
    EXPECT_FALSE(anyThrown());
    // Back on its road, the same blow must throw someone; without this, the first check could pass
    // merely because the soldiers were out of reach.
    mammoth.SetCurEdge(road);
    gUtil::Blow(mammoth);
    EXPECT_TRUE(anyThrown());
}

// Of the ten on the fort, the first three are its own riders and the others stand in for soldiers who have
// climbed up.
TEST_F(BeastTest, TheTortoiseDropsItsShellOnSoldiersShakesThemOffAndKeepsItsRiders) {
    // Asks for ten riders but names four types: three are Orcs, and the last type fills the other
    // seven places.
    gGiant& turtle = StartWith("Turtle", "fort,fort_node3,fort_node2,10,0,-4,Orc,Orc,Orc,Barbarian");
    const gLimb& fort = *turtle.GetLimbByName("fort");
    const std::vector<gUnit*> climbers = fort.GetClimbers();
    ASSERT_EQ(climbers.size(), 10U);
    for (gUnit* climber : climbers) {
        if (climber->GetUnitDesc().Name == "Barbarian") climber->SetParty(PARTY_PLAYER);
    }
    const auto countOnFort = [&](Party party) {
        return std::ranges::count(fort.GetClimbers(), party, &gUnit::GetParty);
    };
    const std::vector<std::string>& begun = RecordAttacks(turtle);
    ASSERT_TRUE(StepUntil([&] { return turtle.GetCurrentAnim() == "hide"; }));
    EXPECT_EQ(begun, std::vector<std::string>{"hide"});  // which it starts by itself
    EXPECT_LT(turtle.GetMovie()->ParentBounds().Right(), 640);
    const gUnit& soldier = Bystander(turtle.GetAreaBox("shelldrop_area").Centre());
    const gLimb& leg = *turtle.GetLimbByName("shin_f_top");
    ASSERT_EQ(countOnFort(PARTY_PLAYER), 7);

    ASSERT_TRUE(StepUntil([&] { return soldier.IsAirborne(); }, 2));
    EXPECT_LT(HP(soldier), TOUGH - turtle.GetCurUnitDesc().AttackDamage / 2);
    // With seven chances in ten each, all seven stay on only about once in 4600 runs.
    EXPECT_LT(countOnFort(PARTY_PLAYER), 7);  // each falls with a chance of seven in ten
    EXPECT_EQ(countOnFort(PARTY_ENEMY), 3);
    // The legs cannot be climbed while the turtle hides, and must open again when the attack is
    // over.
    EXPECT_FALSE(leg.EnableClimb);
    ASSERT_TRUE(StepUntil([&] { return !IsAttacking(turtle); }, 6));
    EXPECT_TRUE(leg.EnableClimb);
    EXPECT_EQ(countOnFort(PARTY_ENEMY), 3);
}

}  // namespace
