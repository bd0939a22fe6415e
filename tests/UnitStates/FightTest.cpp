/*
 * Plays out fights on the small field and checks who strikes whom, how hard, and where the units
 * stand afterwards. The tests start a battle, place units by hand and then step the battle until a
 * condition holds or a limit runs out. An ASSERT_TRUE around such a wait guards the lines below
 * it, which read what the wait has brought about. Much is read from a unit's tree of states: the
 * root has a child for its standing duty, and that child has one of its own while the unit is
 * busy.
 */
#include <algorithm>

#include "FieldTest.h"
#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitGuardTower.h"
#include "UnitStates/UnitKillUnit.h"
#include "UnitStates/UnitRiding.h"
#include "UnitStates/UnitThrown.h"
#include "dev/Driver.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "giants/gLimbNode.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"

namespace {

class FightTest : public FieldTest {
protected:
    // The order names both a point and the edge it lies on, so x has to be a place on the road.
    static void OrderMove(double x) { Hero().SendMessage(MSG_GOTO, EdgePoint{{x, ROAD_Y}, RoadAt(x)}); }
    // Follows the root's child without a check, so the unit must already have a state below its
    // root.
    static bool IsIdle(const gUnit& unit) { return !unit.GetRootState().GetChild()->GetChild(); }
    // The modifier is a share of the base value: -1 takes away all of it, so a damage of 30
    // becomes 0. It lasts forever, so no long fight outlives it.
    static void MakeHarmless(gUnit& unit) {
        unit.AddStatsModifier({gUnitStatsModifier::FOREVER, UnitStat::AttackDamage, -1});
    }

    static void PutOnWeakPoint(gUnit& unit, const gGiant& giant) {
        const Vec2 point = giant.GetWorldWeakPoint();
        unit.AttachToPathEdge(giant.GetWeakPointEdge(), point.x, point.y);
        unit.HoldOnTo(*giant.GetWeakLimb());
    }

    // The unit is put on the weak point first, because the riding state takes over the position it
    // has there. The state has its position and route before it becomes the root's child, and so
    // begins with both.
    static gUnit& RiderOn(const gGiant& giant) {
        gUnit& rider = Dummy("OrcWarchief", X(giant));
        PutOnWeakPoint(rider, giant);
        auto& riding = rider.GetRootState().GetState<UnitRiding>();
        riding.SetPosition(rider.GetPosition(), giant.GetWeakPointEdge());
        riding.SetWaypoint({Node("goal")});
        rider.GetRootState().SetChild(&riding);
        return rider;
    }
};

TEST_F(FightTest, ASoldierStopsAnEnemyWinsTheDuelAndReturnsToItsPost) {
    StartFieldWithoutHero();
    const gUnit& soldier = *BuildTower(TOWER_SWORDSMAN, "spot").GetUnits().at(0);
    BeginEndlessBattle();
    // The post is read only once the soldier has come to rest; sooner, it would be some point on
    // the way there.
    ASSERT_TRUE(StepUntil([&] { return IsIdle(soldier); }));
    const double post = X(soldier);

    const gUnit& barbarian = Walker("Barbarian", -180);
    ASSERT_TRUE(StepUntil([&] { return barbarian.GetAttackTarget() != nullptr; }));
    // The enemy may have met any soldier of the tower, so the wounds are looked for on the one
    // that it fights and not on the one whose post is known.
    const gUnit& opponent = *barbarian.GetAttackTarget();
    EXPECT_EQ(opponent.GetAttackTarget(), &barbarian);
    ASSERT_TRUE(StepUntil([&] { return barbarian.IsDead(); }));
    EXPECT_LT(X(barbarian), 30);
    EXPECT_GT(Wounds(opponent), 0);

    StepSeconds(5);
    EXPECT_TRUE(IsIdle(soldier)) << Doing(soldier);
    EXPECT_NEAR(X(soldier), post, 6);
}

TEST_F(FightTest, TowerShotsAreTypedAndOnlyArrowsAndMagicReachFliers) {
    const struct {
        const char* Tower;
        double Factor;  // a skeleton's
        bool bHitsFliers;
    } cases[] = {{TOWER_ARCHER, 0.5, true}, {TOWER_MAGE, 0.5, true}, {TOWER_CANNON, 2, false}};
    // Each tower gets a battle of its own, so no wound or unit is left over from the case before.
    for (const auto& [type, factor, bHitsFliers] : cases) {
        SCOPED_TRACE(type);
        StartFieldWithoutHero();
        const gUnit& shooter = *BuildTower(type, "spot").GetUnits().at(0);
        const Vec2 place = shooter.GetPosition();
        BeginEndlessBattle();
        gUnit& skeleton = Dummy("SkeletonKing", 80);
        ASSERT_TRUE(StepUntil([&] { return Wounds(skeleton) > 0; }, 10));
        // With a damage of 20, an arrow or a spell takes 10 from the skeleton and a cannonball 40.
        EXPECT_EQ(Wounds(skeleton), ToInt(shooter.GetCurUnitDesc().AttackDamage * factor));

        // The next shot loses its target in flight.
        ASSERT_TRUE(StepUntil([&] { return shooter.IsProjectileFlying(); }, 10));
        // Marking the target for deletion takes it away without a death. The projectile still has
        // to end its flight, or the shooter would count as having one in the air for good.
        skeleton.bDelete = true;
        ASSERT_TRUE(StepUntil([&] { return !shooter.IsProjectileFlying(); }, 3));

        const gUnit& flier = Dummy("FlyingFishBig", -60);
        // For the cannon this wait is meant to run to its limit and give false.
        EXPECT_EQ(StepUntil([&] { return Wounds(flier) > 0; }, 10), bHitsFliers);
        EXPECT_EQ(shooter.GetPosition(), place);
    }
}

TEST_F(FightTest, ARangedEnemyStopsToShootTheHero) {
    StartWithHero();
    // A locked hero stays at its post, so the distance is the archer's choice. The hero stands at
    // 200 and the archer must stop short of 100, which leaves more than 100 between them.
    Hero().SendMessage(MSG_LOCKUNIT);
    const gUnit& archer = Walker("GoblinArcher", -50);
    ASSERT_TRUE(StepUntil([] { return Wounds(Hero()) > 0; }, 10));
    EXPECT_NEAR(Wounds(Hero()), archer.GetUnitDesc().AttackDamage, 1);
    EXPECT_LT(X(archer), 100);
}

TEST_F(FightTest, BlowsFollowTheCooldownEvenWhenModifiersTakeAllOfIt) {
    StartWithHero();
    const gUnit& target = Dummy("SkeletonKing", 210);
    const int blow = Hero().GetCurUnitDesc().AttackDamage;
    ASSERT_TRUE(StepUntil([&] { return Wounds(target) > 0; }, 5));
    // The first blow has just landed, and 4.3 cooldowns bring four more, which makes five. The odd
    // 0.3 keeps the count clear of the moment when a blow is due.
    StepSeconds(4.3 * Hero().GetCurUnitDesc().AttackCooldown);
    EXPECT_EQ(Wounds(target), 5 * blow);

    // Taken literally, a base of 1 second would become 1 - 1.2 = -0.2. The hero must go on
    // striking even so, until the target is dead.
    Hero().AddStatsModifier({gUnitStatsModifier::FOREVER, UnitStat::AttackCooldown, -1.2});
    EXPECT_TRUE(StepUntil([&] { return target.IsDead(); }, 8)) << Doing(Hero());
}

TEST_F(FightTest, AGhostKillsOutrightUnlessTheHeroDodges) {
    for (const double dodgeChance : {0.0, 1.0}) {
        // Set before the battle starts, so that the hero enters it with this chance.
        Profile().HeroDodgeChance = dodgeChance;
        StartWithHero();
        gUnit& hero = Hero();
        gUnit& ghost = Walker("Ghost", 150);
        MakeHarmless(hero);
        // Without ordinary damage on either side, the hero can die only of the blow that kills
        // outright, and the ghost does not fall to the hero. With a dodge chance of 1 the wait has
        // to run out.
        MakeHarmless(ghost);
        EXPECT_EQ(StepUntil([&] { return hero.IsDead(); }, 90), dodgeChance == 0);
    }
}

// A fight that wears neither side down goes on until something from outside ends it: the hero and an enemy
// that cannot hurt each other trade blows for as long as the player lets them, and a move order parts them.
TEST_F(FightTest, ADuelThatNobodyWinsLastsUntilThePlayerEndsIt) {
    for (const char* type : {"Barbarian", "Orc", "GoblinWarrior"}) {
        SCOPED_TRACE(type);
        StartWithHero();
        gUnit& hero = Hero();
        MakeHarmless(hero);
        gUnit& enemy = Walker(type, 60);
        MakeHarmless(enemy);
        ASSERT_TRUE(StepUntil([&] { return enemy.GetAttackTarget() == &hero; }, 10)) << Doing(enemy);
        const double where = X(enemy);
        // Expected to run out: neither may let go of the other in all that time, and the enemy may
        // not edge forward either.
        EXPECT_FALSE(
            StepUntil([&] { return hero.GetAttackTarget() != &enemy || !enemy.GetAttackTarget(); }, 5 * 60))
            << Doing(hero);
        EXPECT_NEAR(X(enemy), where, 10);

        // Sends the hero further along the enemy's way, so the enemy, once free, walks on and
        // meets the hero again.
        OrderMove(X(hero) + 200);
        EXPECT_TRUE(StepUntil([&] { return X(enemy) > where + 100; }, 30)) << Doing(enemy);
        EXPECT_TRUE(StepUntil([&] { return hero.GetAttackTarget() == &enemy; }, 30)) << Doing(hero);
    }
}

// A tower's soldiers stay on the only enemy near them, however little they hurt it: every one takes up a
// Ghost that only magic can hurt, the soldiers that it is not fighting too, and after it has felled one of
// them the others and the fresh ones from the tower take it up again.
TEST_F(FightTest, SoldiersTakeUpAGhostThatTheyCannotHurt) {
    StartFieldWithoutHero();
    const gTower& tower = BuildTower(TOWER_SWORDSMAN, "spot");
    BeginEndlessBattle();
    ASSERT_TRUE(StepUntil([&] { return IsIdle(*tower.GetUnits().at(0)); }));
    const std::size_t full = tower.GetUnits().size();

    gUnit& ghost = Walker("Ghost", -180);
    // The count is compared first, because all_of is also true of the survivors alone, and even of
    // an empty list.
    const auto allOnIt = [&] {
        return tower.GetUnits().size() == full &&
               std::ranges::all_of(tower.GetUnits(), [&](const gUnit* soldier) {
                   return soldier->GetAttackTarget() == &ghost;
               });
    };
    ASSERT_TRUE(StepUntil(allOnIt, 30)) << Doing(*tower.GetUnits().at(1));
    // A copy, since the tower's own list changes as the fallen are replaced.
    const std::vector<gUnit*> first = tower.GetUnits();
    ASSERT_TRUE(StepUntil([&] { return std::ranges::any_of(first, &gUnit::IsDead); }, 60));
    // Holds the ghost where it is, so that it cannot walk off before the tower has its full number
    // again.
    ghost.SendMessage(MSG_LOCKUNIT);
    EXPECT_TRUE(StepUntil(allOnIt, 60)) << Doing(*tower.GetUnits().at(0));
    EXPECT_EQ(Wounds(ghost), 0);
}

TEST_F(FightTest, AboutOneBlowInFiveOfAWarchiefIsCritical) {
    StartFieldWithoutHero();
    // A critical blow is recognised by its text, which is looked for among the visible objects, so
    // the fight has to be in view.
    BringIntoView({0, ROAD_Y});
    gUnit& warchief = Walker("OrcWarchief", 0);
    gUnit& victim = Dummy("Orc", 10, PARTY_PLAYER);
    const int damage = warchief.GetUnitDesc().AttackDamage;

    constexpr int BLOWS = 100;
    int criticals = 0;
    for (int i = 0; i < BLOWS; ++i) {
        // Full health before each blow keeps the victim alive and makes its wounds those of this
        // blow alone.
        victim.GetCurUnitDesc().HP = victim.GetUnitDesc().HP;
        // The order is repeated at every step until a blow lands, since a step may come when it is
        // refused.
        ASSERT_TRUE(
            StepUntil([&] { return warchief.SendMessage(MSG_ENGAGE, &victim) && Wounds(victim) > 0; }));
        const bool bAnnounced = Driver::FindVisible("mcCriticalText") != nullptr;
        ASSERT_EQ(Wounds(victim), bAnnounced ? 2 * damage : damage);
        criticals += bAnnounced;
    }
    // 20 are expected and 8 to 32 accepted. The standard deviation is the root of 100 * 0.2 * 0.8,
    // which is 4, so the margin is three of them.
    EXPECT_NEAR(criticals, BLOWS / 5, 12);
}

TEST_F(FightTest, AnAilmentSlowsWalkingAndClimbingDoesNotStackAndWearsOff) {
    StartFieldWithoutHero();
    gUnit& attacker = Walker("Barbarian", 0);
    gUnitDesc& stats = attacker.GetCurUnitDesc();
    // Written into the attacker's current values, so other Barbarians keep theirs. Only Speed is
    // named, yet ClimbSpeed must be halved with it.
    stats._attackAilmentName = "chill";
    stats._attackAilmentParam = UnitStat::Speed;
    stats._attackAilmentValue = -0.5;
    stats._attackAilmentDuration = 5;
    gUnit& victim = Dummy("Orc", 10, PARTY_PLAYER);
    const gUnitDesc& live = victim.GetCurUnitDesc();
    const gUnitDesc& base = victim.GetUnitDesc();

    // More wounds than one blow deals means that a second has landed. The speed is still half of
    // the base, so the second ailment did not add to the first.
    ASSERT_TRUE(StepUntil(
        [&] { return attacker.SendMessage(MSG_ENGAGE, &victim) && Wounds(victim) > stats.AttackDamage; }, 5));
    EXPECT_DOUBLE_EQ(live.Speed, base.Speed / 2);
    EXPECT_DOUBLE_EQ(live.ClimbSpeed, base.ClimbSpeed / 2);
    StepSeconds(5);
    EXPECT_DOUBLE_EQ(live.Speed, base.Speed);
}

TEST_F(FightTest, AMoveOrderIsObeyedWhateverTheHeroIsDoing) {
    StartWithHero();
    // Keeps the enemies below alive, so that the orders come during a fight and not after it.
    MakeHarmless(Hero());
    // The assertion inside leaves only this lambda. The test itself goes on to the next order.
    const auto expectArrival = [&](double x) {
        OrderMove(x);
        ASSERT_TRUE(StepUntil([&] { return IsIdle(Hero()); }, 20)) << Doing(Hero());
        EXPECT_NEAR(X(Hero()), x, 5);
    };
    expectArrival(100);

    // The second order comes while the first is still being carried out, and must replace it.
    OrderMove(-100);
    StepSeconds(1);
    expectArrival(300);

    // Out of a fight, and past an enemy that it would otherwise take on.
    gUnit& enemy = Dummy("Orc", 280);
    Dummy("Orc", 100);
    ASSERT_TRUE(StepUntil([] { return Hero().IsInState<UnitAttack>(); }, 5));
    expectArrival(-100);

    Hero().SendMessage(MSG_KILLUNIT, &enemy);
    StepSeconds(1);
    // The target dies while the hero is on its way to it, and the move order follows before
    // another step.
    enemy.Kill();
    expectArrival(-150);

    // A lock makes a unit deaf to other messages, but a move order still gets through to the hero.
    Hero().SendMessage(MSG_LOCKUNIT);
    expectArrival(-300);
}

TEST_F(FightTest, AnAttackOrderSurvivesAThrowAndEndsWhereTheTargetDies) {
    StartWithHero();
    gUnit& target = SpawnEnemyOn("Barbarian", {"ledge", "goal"});
    target.SendMessage(MSG_LOCKUNIT);
    Hero().SendMessage(MSG_KILLUNIT, &target);
    StepSeconds(1);
    Hero().Throw({{3, -6}, 0.9});
    Step(10);
    // The throw runs beneath the attack order in the tree of states, so both are found at once,
    // and the order resumes when the throw is over. The same order given again is refused.
    EXPECT_TRUE(Hero().IsInState<UnitKillUnit>() && Hero().IsInState<UnitThrown>()) << Doing(Hero());
    EXPECT_FALSE(Hero().SendMessage(MSG_KILLUNIT, &target));

    ASSERT_TRUE(StepUntil([&] { return target.IsDead(); })) << Doing(Hero());
    StepSeconds(5);
    EXPECT_TRUE(IsIdle(Hero()));
    // Having obeyed an order, the hero stays where it ended and does not go back to the old post.
    EXPECT_LT(Hero().GetWorldPos().Distance(target.GetWorldPos()), 40);
}

// The walk to a post on a ladder ends with a short climb, which a new order can override as it begins.
TEST_F(FightTest, TheHeroNeverDriftsOffALadder) {
    StartWithHero();
    // The point is halfway down the ladder, which runs from y 0 to 200.
    Hero().SendMessage(MSG_GOTO, EdgePoint{{-200, 100}, Node("brink")->GetFirstForwardLink()});
    const auto& ready = *Hero().GetRootState().GetChild();
    // Catches the step in which the walk has finished but is still the current state, just before
    // the climb, and sends the lock then.
    ASSERT_TRUE(StepUntil([&] { return ready.GetChild()->Finished(); }));
    Hero().SendMessage(MSG_LOCKUNIT);
    StepSeconds(3);
    EXPECT_NEAR(Hero().GetPosition().y, 100, 5);
}

TEST_F(FightTest, TheHeroDrownsInWater) {
    StartWithHero();
    const gUnit& hero = Hero();
    // The order is obeyed although the way leads under water, and it is the way that kills.
    Hero().SendMessage(MSG_GOTO, EdgePoint{Node("pond")->Position, Node("pond")->GetFirstEdge()});
    EXPECT_TRUE(StepUntil([&] { return hero.IsDead(); }, 10));
}

TEST_F(FightTest, GuardiansFightAsAGangAndHoldTheirSpotUntilTheLastIsGone) {
    StartWithHero(R"(<Element name="tower_guardian" fileName="skeleton_icon" x="0" y="200">
                         <customParam name="units" value="Orc,Orc,Orc"/></Element>)");
    const std::vector<gUnit*> gang = UnitsOf(PARTY_ENEMY);
    ASSERT_EQ(gang.size(), 3u);
    const gTowerSpot& spot = SpotAt("spot");
    const double post = X(*gang[0]);
    // An idle guardian cannot be drawn into a fight by a message.
    EXPECT_FALSE(gang[0]->SendMessage(MSG_ENGAGE, &Hero()));

    Hero().SendMessage(MSG_KILLUNIT, gang[2]);
    ASSERT_TRUE(StepUntil([&] { return gang[2]->GetAttackTarget() != nullptr; }));
    // Only the third was attacked, but the first has taken up the hero as well.
    EXPECT_EQ(gang[0]->GetAttackTarget(), &Hero());

    // Far enough away for the guardians to give up the fight and walk back to their places.
    OrderMove(400);
    StepSeconds(15);
    EXPECT_TRUE(IsIdle(*gang[0])) << Doing(*gang[0]);
    EXPECT_NEAR(X(*gang[0]), post, 5);

    // One dies and one is simply removed. Both count as gone, but the spot stays closed while the
    // third lives.
    gang[1]->Kill();
    gang[0]->bDelete = true;
    StepSeconds(5);
    EXPECT_EQ(spot.GetState(), gTowerSpot::STATE_DISABLED);
    gang[2]->Kill();
    // No step lies between the death and this check: the spot opens as the last guardian is
    // killed.
    EXPECT_EQ(spot.GetState(), gTowerSpot::STATE_NORMAL);
}

TEST_F(FightTest, ARiderIsCarriedUntilItIsKnockedOffOrItsGiantDies) {
    StartFieldWithoutHero();
    gGiant& golem = *Walker("Golem", -100).AsGiant();
    Step();
    const gUnit& loyal = RiderOn(golem);
    gUnit& unseated = RiderOn(golem);
    StepSeconds(5);
    EXPECT_GT(X(golem), -50);
    // The giant has carried its rider some 50 along the road, and the rider has kept to the weak
    // point all the while.
    EXPECT_LT(loyal.GetWorldPos().Distance(golem.GetWorldWeakPoint()), 1);

    unseated.SendMessage(MSG_FALL);
    golem.Kill();
    EXPECT_TRUE(StepUntil([&] { return loyal.IsDestroyed(); }, 15));
    EXPECT_TRUE(StepUntil([&] { return unseated.IsDestroyed(); }));
    // Just one point is lost, to the rider that was knocked off in time and walked on to the goal.
    // The giant and the rider that stayed on it cost nothing.
    EXPECT_EQ(Game().GetCurHP(), MAX_PLAYER_HP - 1);
}

TEST_F(FightTest, TheHeroClimbsAGiantStrikesItAndComesDownWhenItDies) {
    StartWithHero();
    gUnit& golem = Walker("Golem", -50);
    // The hero has to survive the climb up to the weak point and the time spent striking there.
    MakeHarmless(golem);
    Hero().SendMessage(MSG_KILLUNIT, &golem);
    ASSERT_TRUE(StepUntil([&] { return Wounds(golem) > 0; }, 40)) << Doing(Hero());
    EXPECT_TRUE(Hero().IsClimbingGiant());

    golem.Kill();
    ASSERT_TRUE(StepUntil([] { return !Hero().IsClimbingGiant() && IsIdle(Hero()); }, 20)) << Doing(Hero());
    EXPECT_NEAR(Hero().GetFeet().y, ROAD_Y, 2 * GROUND_WIDTH);
}

TEST_F(FightTest, ACannonOutlivesAGiantThatVanishesWhileItTakesAim) {
    StartFieldWithoutHero();
    const gUnit& cannon = *BuildTower(TOWER_CANNON, "spot").GetUnits().at(0);
    BeginEndlessBattle();
    gUnit& golem = Walker("Golem", 100);
    // Stops while the cannon is still turning towards the giant, with the shot not yet fired.
    ASSERT_TRUE(StepUntil([&] { return cannon.IsInState<UnitRotateMuzzle>(); }));

    golem.bDelete = true;
    Step(3);
    // Fatal, because the next line reads the cannon's states.
    ASSERT_FALSE(cannon.bDelete);
    EXPECT_TRUE(IsIdle(cannon)) << Doing(cannon);
}

TEST_F(FightTest, ASoldierCarriedOffTheMapByAGiantIsReplaced) {
    StartFieldWithoutHero();
    const gTower& tower = BuildTower(TOWER_SWORDSMAN, "spot");
    const std::size_t garrison = tower.GetUnits().size();
    gUnit& soldier = *tower.GetUnits().at(0);
    ASSERT_TRUE(StepUntil([&] { return IsIdle(soldier); }));
    // At 600 the giant is about 20 short of the goal, so it soon leaves the map with the soldier
    // on it.
    gGiant& golem = *Walker("Golem", 600).AsGiant();
    Step();
    PutOnWeakPoint(soldier, golem);

    ASSERT_TRUE(StepUntil([&] { return golem.IsDestroyed(); }));
    // The soldier has to go soon after the giant. As long as it counted as one of the garrison,
    // the tower would not send another.
    EXPECT_TRUE(StepUntil([&] { return soldier.IsDestroyed(); }, 1)) << Doing(soldier);
    EXPECT_TRUE(StepUntil([&] { return tower.GetUnits().size() == garrison; }));
}

}  // namespace
