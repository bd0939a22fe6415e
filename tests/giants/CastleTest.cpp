/*
 * Plays the castle's battle in its two stages, the flying castle and the walking wreck that takes
 * its place when it is shot down. Launch sets up an otherwise empty level and puts the flier on a
 * route; ShootDown turns the flier into the wreck and returns the new giant. The tests then step
 * the simulation, look units up afresh by the start of their type's name, and measure harm as HP
 * lost. Many waits are timed against the castle's own schedule of volleys, jumps and new crew, so
 * a change to that schedule shows up here.
 */
#include <algorithm>
#include <span>

#include "BattleTest.h"
#include "UnitStates/UnitGuardTower.h"
#include "UnitStates/UnitParachute.h"
#include "UnitStates/UnitRiding.h"
#include "core/Emitters.h"
#include "core/gActorMgr.h"
#include "giants/castle/PoisonCloud.h"
#include "giants/castle/gDebris.h"
#include "giants/gGiant.h"
#include "towers/gTower.h"
#include "world/EnemySpawning.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"
#include "world/gPathNode.h"

namespace {

// Serves both as a dummy's starting HP, from which Wounds counts down, and as money enough for
// tower upgrades.
constexpr int PLENTY = 1000000;

// Level 12, where the castle is the only enemy apart from the guardians of the tower spots.
class CastleTest : public BattleTest {
protected:
    // The default route passes over the stretch from mid8 to mid13 three times: there, back and
    // there again. The levels are counted from 0, so 11 below is level 12. Its one remaining wave
    // is emptied, and the castle is spawned by hand before the waves start.
    gGiant& Launch(const std::vector<std::string>& route = {
                       "mid8", "mid9", "mid10", "mid11", "mid12", "mid13", "mid12", "mid11", "mid10", "mid9",
                       "mid8", "mid9", "mid10", "mid11", "mid12", "mid13"}) {
        StartQuietBattle(11, [](gLevelDesc& level) {
            level.WaveDescs.resize(1);
            for (gWaveGroup& group : level.WaveDescs[0].WaveGroups) group.UnitCount = 0;
        });
        gGiant& castle = *SpawnEnemyOn("FlyingCastle", route).AsGiant();
        StartWaves();
        Step();
        return castle;
    }

    // Takes a snapshot of the living enemies whose type name starts with the prefix, leaving out
    // those who guard tower spots. An empty prefix matches everyone, the castle included. Since
    // the dead drop out, a list that a test needs after killing its units must be taken
    // beforehand.
    static std::vector<gUnit*> Enemies(std::string_view prefix) {
        std::vector<gUnit*> units = UnitsOf(PARTY_ENEMY);
        std::erase_if(units, [&](const gUnit* unit) {
            return unit->IsDeadOrDeleted() || unit->IsInState<UnitGuardTower>() ||
                   !unit->GetUnitDesc().Name.starts_with(prefix);
        });
        return units;
    }

    static std::vector<gUnit*> Cannons() { return Enemies("FlyingCastleFrontCannon"); }

    // Kills cannons, archers and all other crew but spares giants, so it can be called again and
    // again while a castle is under test.
    static void KillGarrison() {
        for (gUnit* unit : Enemies("")) {
            if (!unit->AsGiant()) unit->Kill();
        }
    }

    static auto CountBalls() {
        return std::ranges::count(IGame::GetLayer(LAYER_FOREGROUND).Children(), "sprBigCannonBall",
                                  &DisplayObject::ClassName);
    }

    static int CountDebris() {
        int count = 0;
        Game().GetActorMgr()->EnumerateActors([&](gActor& actor) {
            count += dynamic_cast<gDebris*>(&actor) != nullptr;
            return true;
        });
        return count;
    }

    // A soldier who stands still and outlasts anything.
    static gUnit& DummyAt(const std::string& node) {
        // Spawned as an enemy, it loses its state, so that it does nothing, and only then changes
        // to the player's side, where the castle's weapons can hurt it.
        gUnit& dummy = SpawnEnemyOn("Orc", {node});
        dummy.GetRootState().SetChild(nullptr);
        dummy.SetParty(PARTY_PLAYER);
        dummy.GetCurUnitDesc().HP = PLENTY;
        return dummy;
    }

    // Holds only for units from DummyAt, whose HP starts at PLENTY.
    static int Wounds(const gUnit& dummy) { return PLENTY - dummy.GetCurUnitDesc().HP; }

    // The crew dies first, so that those found later came with the wreck. The flier is not gone
    // yet when this returns: its reference and the wreck's are two different giants. If no wreck
    // appears, the EXPECT only records it, and at(0) then throws instead of reading past the end.
    gGiant& ShootDown(gGiant& castle) {
        KillGarrison();
        Step(2);
        castle.Kill();
        EXPECT_TRUE(StepUntil([] { return !Enemies("WalkingCastle").empty(); }, 5));
        return *Enemies("WalkingCastle").at(0)->AsGiant();
    }

    // Returns the HP that a blast of 100 costs the giant, with no step in between, so that nothing
    // else can add to it. PARTY_ENEMY is the side that gets hurt.
    static int BlastAt(const gGiant& giant, Vec2 point) {
        const int before = giant.GetCurUnitDesc().HP;
        gUnit::DamageArea(Rect::Around(point, 20, 20), 100, PARTY_ENEMY, ATTACK_UNTYPED);
        return before - giant.GetCurUnitDesc().HP;
    }
};

TEST_F(CastleTest, ItsCannonsShieldItAndThenOnlyTheFurnaceIsSoft) {
    gGiant& castle = Launch();
    ASSERT_EQ(Cannons().size(), 4U);
    // Goes round four times, once for each living cannon. The blast on the weak point must cost
    // nothing even when a single cannon is left.
    while (!Cannons().empty()) {
        EXPECT_EQ(BlastAt(castle, castle.GetWorldWeakPoint()), 0);
        Cannons().front()->Kill();
        Step();
    }
    EXPECT_EQ(BlastAt(castle, castle.GetWorldPos() + Vec2{0, 50}), 0);
    EXPECT_EQ(BlastAt(castle, castle.GetWorldWeakPoint()), 100);
}

// Its cannons rest on their walk pose until they are told to fire, and a dead one lies still while it fades.
TEST_F(CastleTest, IdleCannonsRestAndDeadOnesLieStill) {
    Launch();
    RemoveHero();
    // Kept from before the kill, because Cannons() no longer lists a cannon once it is dead.
    const std::vector<gUnit*> cannons = Cannons();
    ASSERT_EQ(cannons.size(), 4U);
    const auto name = [](const gUnit* cannon) { return cannon->GetMovie()->ClassName(); };
    StepSeconds(5);
    for (const gUnit* cannon : cannons) EXPECT_EQ(cannon->GetMovie()->CurrentFrame(), 1) << name(cannon);

    for (gUnit* cannon : cannons) cannon->Kill();
    ASSERT_TRUE(StepUntil(
        [&] {
            return std::ranges::all_of(
                cannons, [](const gUnit* cannon) { return cannon->GetCurrentAnim() == ANIM_DEAD_END; });
        },
        1));
    StepSeconds(1);
    for (const gUnit* cannon : cannons) EXPECT_EQ(cannon->GetCurrentAnim(), ANIM_DEAD_END) << name(cannon);
}

TEST_F(CastleTest, AVolleyIsOneBallACannonAndABallOutlivesItsCannon) {
    Launch();
    RemoveHero();
    gUnit& target = DummyAt("mid10");
    // Steps the battle while removing paratroopers and archers before each step, which leaves the
    // cannons as the ones to wound the target.
    const auto stepAlone = [&](double seconds) {
        for (int i = 0; i < seconds * FPS; ++i) {
            for (gUnit* paratrooper : Enemies("Paratrooper")) paratrooper->bDelete = true;
            for (gUnit* archer : Enemies("GoblinArcher")) archer->bDelete = true;
            Step();
        }
    };
    stepAlone(22);
    EXPECT_EQ(Wounds(target), 0);
    stepAlone(4);
    // The first volley lands between 22 and 26 seconds: four balls of 250 each, 1000 in all.
    EXPECT_EQ(Wounds(target), 4 * 250);

    stepAlone(2.5);
    ASSERT_EQ(CountBalls(), 4);
    // The second volley is in the air at this point. Its balls must go on without their cannons
    // and be gone in 3 seconds, adding nothing to the 1000.
    for (gUnit* cannon : Cannons()) cannon->bDelete = true;
    stepAlone(3);
    EXPECT_EQ(CountBalls(), 0);
    EXPECT_EQ(Wounds(target), 4 * 250) << "They burst in the air";
}

TEST_F(CastleTest, ParatroopersJumpAndArchersManTheDeck) {
    gGiant& castle = Launch();
    RemoveHero();
    StepSeconds(10.2);
    const std::vector<gUnit*> jumpers = Enemies("Paratrooper");
    ASSERT_EQ(jumpers.size(), 6U);
    EXPECT_TRUE(jumpers[0]->HasStateFlag(UNITSTATE_NOATTACK));
    // At 10.2 seconds all six are still aboard and may not attack. They must first leave the hull,
    // and a parachute must then open within a short time.
    EXPECT_TRUE(StepUntil([&] { return std::ranges::none_of(jumpers, &gUnit::IsClimbingGiant); }, 14));
    EXPECT_TRUE(StepUntil([&] { return std::ranges::any_of(jumpers, &gUnit::IsInState<UnitParachute>); }, 2));

    ASSERT_TRUE(StepUntil([] { return Enemies("GoblinArcher").size() == 2; }, 15));
    StepSeconds(14);
    for (const gUnit* archer : Enemies("GoblinArcher")) {
        // Once settled, an archer rides on an edge that belongs to the castle itself, not to the
        // road, and may attack again.
        EXPECT_TRUE(archer->IsInState<UnitRiding>() && archer->IsOnWalkEdge());
        EXPECT_TRUE(castle.OwnsPathEdge(archer->GetCurEdge()));
        EXPECT_FALSE(archer->HasStateFlag(UNITSTATE_NOATTACK));
    }
}

// Aboard, the castle's own are drawn behind its hull, out of the depth sort; each is sorted again as it
// leaves.
TEST_F(CastleTest, ItsOwnAreSortedByDepthOnlyOffItsHull) {
    Launch();
    RemoveHero();
    StepSeconds(10.2);
    const std::vector<gUnit*> jumpers = Enemies("Paratrooper");
    ASSERT_EQ(jumpers.size(), 6U);
    const auto bSorted = [](const gUnit* unit) { return unit->GetMovie()->bDepthSorted; };
    EXPECT_TRUE(std::ranges::none_of(jumpers, bSorted));

    // Killed at the door, one falls off dead.
    gUnit& fallen = *jumpers[0];
    fallen.Kill();
    Step();
    EXPECT_FALSE(fallen._bAttached);
    EXPECT_TRUE(bSorted(&fallen));

    // A dead cannon lies on the deck until its body is thrown off.
    gUnit& cannon = *Cannons().at(0);
    cannon.Kill();
    Step();
    EXPECT_TRUE(cannon._bAttached);
    EXPECT_FALSE(bSorted(&cannon));
    cannon.Throw({{3, -6}, 0.9});
    EXPECT_FALSE(cannon._bAttached);
    EXPECT_TRUE(bSorted(&cannon));

    // Leaves out the first jumper, who was killed above. The other five must get off by
    // themselves, and one that has died since need not be sorted.
    const std::span others(jumpers.begin() + 1, jumpers.end());
    EXPECT_TRUE(StepUntil([&] { return std::ranges::none_of(others, &gUnit::IsClimbingGiant); }, 14));
    for (const gUnit* jumper : others) EXPECT_TRUE(jumper->IsDeadOrDeleted() || bSorted(jumper));
}

TEST_F(CastleTest, SoldiersBoardItFromATowerAndAttackItsCannons) {
    Launch();
    RemoveHero();
    gTower& tower = BuildTower(TOWER_SWORDSMAN, "mid12");
    Game().SetCurMoney(PLENTY);
    for (int i = 0; i < 2; ++i) {
        tower.StartUpgrade();
        ASSERT_TRUE(StepUntil([&] { return tower.GetState() == gTower::STATE_READY; }));
    }
    // HP below 1000 is read as a hit, which means something only while cannons start with at least
    // 1000. Paratroopers are removed during the wait, so that they do not draw the soldiers off.
    EXPECT_TRUE(StepUntil([] {
        for (gUnit* paratrooper : Enemies("Paratrooper")) paratrooper->bDelete = true;
        return std::ranges::any_of(Cannons(),
                                   [](const gUnit* cannon) { return cannon->GetCurUnitDesc().HP < 1000; });
    }));
}

TEST_F(CastleTest, TheWreckRisesFightsAndFalls) {
    gGiant& flier = Launch();
    gUnit& hero = Hero();
    // The hero has to live through the stamping and the gas to climb the wreck at the end.
    hero.SetStateFlags(UNITSTATE_INVINCIBLE);
    StepSeconds(5);
    const Vec2 crashSite = flier.GetFeet();
    gGiant& castle = ShootDown(flier);
    EXPECT_LT(castle.GetFeet().Distance(crashSite), 2);
    EXPECT_EQ(castle.GetMovie()->scaleX, flier.GetMovie()->scaleX);
    StepSeconds(5);
    EXPECT_TRUE(flier.IsDestroyed());
    EXPECT_LT(castle.GetFeet().Distance(crashSite), 2);
    EXPECT_EQ(Enemies("").size(), 1U);
    StepSeconds(1);
    EXPECT_EQ(Enemies("GoblinArcher").size(), 3U);
    KillGarrison();
    EXPECT_EQ(BlastAt(castle, castle.GetWorldPos()), 0);

    // It stamps on whoever is at its feet.
    gUnit& victim = DummyAt("mid9");
    // SetPosition places the unit's origin, so its ground offset is taken off to bring its feet
    // level with the castle's.
    victim.SetPosition(castle.GetFeet().x, castle.GetFeet().y - victim.GetGroundY());
    castle.SendMessage(MSG_ENGAGE, &victim);
    EXPECT_TRUE(StepUntil([&] { return Wounds(victim) == 500; }, 2));
    victim.bDelete = true;

    // It gasses whoever is on its keep.
    gUnit& climber = DummyAt("mid9");
    EXPECT_TRUE(StepUntil(
        [&] {
            // Put back on the weak point at every check, since the castle moves and the dummy does
            // not follow. The wait ends at exactly 100, the first dose of gas.
            climber.SetPosition(castle.GetWorldWeakPoint().x, castle.GetWorldWeakPoint().y);
            return Wounds(climber) == 100;
        },
        15));
    climber.bDelete = true;

    // The comma runs KillGarrison at each check and then yields the count, so crew that appear
    // during the wait are cleared too. The wreck has to shed six pieces, and all of them must
    // vanish.
    EXPECT_TRUE(StepUntil([] { return KillGarrison(), CountDebris() == 6; }, 15));
    EXPECT_TRUE(StepUntil([] { return KillGarrison(), CountDebris() == 0; }, 6));

    // The hero climbs a leg and reaches the furnace.
    const int hp = castle.GetCurUnitDesc().HP;
    // The message carries a gUnit pointer, as MSG_ENGAGE does above, hence the cast.
    hero.SendMessage(MSG_KILLUNIT, static_cast<gUnit*>(&castle));
    ASSERT_TRUE(StepUntil([&] { return KillGarrison(), castle.GetCurUnitDesc().HP < hp; }));
    EXPECT_EQ(hero.GetCurEdge(), castle.GetWeakPointEdge());

    castle.Kill();
    // The manager hears of the death at once, yet victory must wait until the hero is off the
    // wreck and the wreck has begun to fade: not at 5.5 seconds, but within 2 more.
    Game().GetEnemyMgr()->NotifyUnitDie();
    StepSeconds(5.5);
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_FALSE(hero.IsClimbingGiant());
    EXPECT_LT(castle.GetMovie()->alpha, 0.5);
    EXPECT_TRUE(StepUntil([] { return Game().IsGameOver(); }, 2));
}

TEST_F(CastleTest, TheWrecksWalkersAllGetDown) {
    ShootDown(Launch());
    RemoveHero();
    ASSERT_TRUE(StepUntil([] { return Enemies("Ghost").size() == 6; }, 22));
    const std::vector<gUnit*> walkers = Enemies("Ghost");
    double furthestFromPath = 0;
    EXPECT_TRUE(StepUntil(
        [&] {
            for (const gUnit* walker : walkers) {
                // Measures only walkers who are on the castle and already able to attack; for the
                // others the distance to an edge is not checked.
                if (!walker->IsClimbingGiant() || walker->HasStateFlag(UNITSTATE_NOATTACK)) continue;
                const Vec2 at = walker->GetWorldPos();
                furthestFromPath = std::max(furthestFromPath,
                                            at.Distance(walker->GetCurEdge()->GetClosestPoint(at.x, at.y)));
            }
            return std::ranges::none_of(walkers, &gUnit::IsClimbingGiant);
        },
        30));
    EXPECT_LT(furthestFromPath, 40);
    for (const gUnit* walker : walkers) {
        EXPECT_FALSE(walker->IsDead() || walker->HasStateFlag(UNITSTATE_NOATTACK));
    }
}

TEST_F(CastleTest, TheBattleIsNotWonBetweenTheTwoCastles) {
    gGiant& flier = Launch();
    // With the crew dead as well, no enemy is left between the flier's death and the wreck's rise,
    // which is when a victory could be declared too early.
    KillGarrison();
    Step(2);
    flier.Kill();
    Game().GetEnemyMgr()->NotifyUnitDie();
    StepSeconds(8);
    EXPECT_TRUE(flier.IsDestroyed());
    EXPECT_FALSE(Game().IsGameOver());
}

TEST_F(CastleTest, ShotDownWhileLeavingItStillWalksOff) {
    gGiant& flier = Launch({"mid17", "mid18"});
    KillGarrison();
    // With only two nodes the route soon runs out, and the flier is shot down when it has no edge
    // under it. The wreck must still find footing and walk off the map, which costs the player all
    // remaining HP.
    ASSERT_TRUE(StepUntil([&] { return !flier.GetCurEdge(); }));
    gGiant& castle = ShootDown(flier);
    EXPECT_TRUE(castle.HasFooting());
    EXPECT_TRUE(StepUntil([] { return KillGarrison(), Game().GetCurHP() <= 0; }));
}

TEST_F(CastleTest, ARecycledGasPuffHurtsNobody) {
    Launch();
    const gUnit& bystander = DummyAt("bot5");
    const Vec2 vent = Node("top8")->Position;
    PoisonCloud gas(0);
    gas.StartFlow();
    for (int i = 0; i < FPS; ++i) gas.Update(vent);
    gas.StopFlow();

    vrParticleMgr& particles = *Game().GetParticleMgr();
    const int puffs = particles.NumParticles();
    // The gas is not told that its puffs are gone. As many dust particles are then made over the
    // bystander, to take the places that the puffs had; if the cloud still took them for its own,
    // its next updates would wound the bystander.
    particles.KillParticles();
    const auto dust = gDataBank::GetInstance().GetEmitterDesc("GolemStepDust");
    for (int i = 0; i < puffs; ++i) {
        particles.CreateParticle(bystander.GetWorldPos(), {}, *dust, IGame::GetLayer(LAYER_OBJECT));
    }
    for (int i = 0; i < FPS; ++i) gas.Update(vent);
    EXPECT_EQ(Wounds(bystander), 0);
}

}  // namespace
