/*
 * Puts units into a running field and checks what happens to them: damage, throws, grid queries,
 * stat modifiers, regeneration and auras. The field tests start a field, place units, advance the
 * game in steps and compare wounds, positions or current stats with the base description. The
 * label test needs no field and goes through the unit table and its clips instead.
 */
#include <algorithm>
#include <limits>

#include "FieldTest.h"
#include "UnitStates/UnitThrown.h"
#include "core/gDataBank.h"
#include "platform/Documents.h"
#include "platform/display/Library.h"
#include "towers/gTower.h"
#include "world/gPathNode.h"

namespace {

class gUnitTest : public FieldTest {
protected:
    static std::vector<gUnit*> FoundIn(const Rect& area) {
        std::vector<gUnit*> found;
        Game().GetUnitMgr()->QueryAABB(area, [&](gUnit& unit) { found.push_back(&unit); });
        return found;
    }
};

// A missing label would otherwise show only when some unit first happens to climb, swing or cast.
TEST_F(gUnitTest, EveryUnitsClipHasTheLabelsThatItsStatesPlay) {
    const XmlDocument table = Documents::Embedded("Units");
    for (const pugi::xml_node row : table->document_element().children("UnitDesc")) {
        const auto desc = gDataBank::GetInstance().GetUnitDesc(row.attribute("name").value(),
                                                               row.attribute("level").as_int());
        if (desc->IsGiant() || desc->Name.starts_with("FlyingCastle")) continue;

        const bool bInTower =
            desc->Name == TOWER_ARCHER || desc->Name == TOWER_MAGE || desc->Name == TOWER_CANNON;
        std::vector<const char*> labels = {ANIM_WALK};
        const auto needs = [&](bool bNeeded, std::initializer_list<const char*> more) {
            if (bNeeded) labels.insert(labels.end(), more);
        };
        needs(!bInTower, {ANIM_DEAD, ANIM_DEAD_END});
        needs(!bInTower && desc->TravelMode != TRAVEL_FLY, {ANIM_CLIMB});
        needs(desc->TravelMode != TRAVEL_FLY, {ANIM_ATTACK, ANIM_HIT, ANIM_ATTACK_END});
        needs(!bInTower && desc->ClassName.empty(), {ANIM_HANGING, ANIM_CLIMBATTACK, ANIM_CLIMBATTACK_END});
        needs(desc->HaveAbility(PARACHUTE_BIT), {ANIM_FLY});
        needs(desc->HaveAbility(TELEPORT_BIT),
              {ANIM_TELEPORT, ANIM_TELEPORT_END, ANIM_TELEPORT_DEST, ANIM_TELEPORT_DEST_END});
        needs(desc->HaveAbility(STUN_BIT | SUMMONSKELETON_BIT | IMITATE_BIT | EARTHSLAM_BIT |
                                PATHBLASTER_BIT | BLAZINGSHOT_BIT),
              {"skill", "impact", "skill_end"});
        needs(desc->Name == "Skeleton", {"birth", "birth_end"});

        const auto clip = Library::Create<vrMovie>(desc->Sprite);
        for (const char* label : labels)
            EXPECT_TRUE(clip->FindLabel(label)) << desc->Sprite << " lacks " << label;
    }
}

TEST_F(gUnitTest, DamageIsScaledByTypeAndKillsOnce) {
    StartFieldWithoutHero();
    gUnit& skeleton = Walker("Skeleton", 0);
    // The 15 points of archer damage arrive as 7, a whole number, while the untyped 10 arrive in
    // full: 7 + 10 = 17.
    skeleton.ApplyDamage(15, ATTACK_ARCHER);
    EXPECT_EQ(Wounds(skeleton), 7);
    skeleton.ApplyDamage(10, ATTACK_UNTYPED);
    EXPECT_EQ(Wounds(skeleton), 17);

    // Invincibility has to hold even against Kill, so the wounds stay at 17. The flag must go
    // again before the deadly blow below.
    skeleton.SetStateFlags(UNITSTATE_INVINCIBLE);
    skeleton.Kill();
    EXPECT_EQ(Wounds(skeleton), 17);
    skeleton.ClearStateFlags(UNITSTATE_INVINCIBLE);

    const int gold = Game().GetCurMoney();
    // Damage of the largest int must bring the health to 0 without overflowing. The second blow
    // lands on a dead unit and must not pay KillReward again.
    skeleton.ApplyDamage(std::numeric_limits<int>::max(), ATTACK_MELEE);
    skeleton.ApplyDamage(10, ATTACK_MELEE);
    EXPECT_EQ(HP(skeleton), 0);
    EXPECT_EQ(Game().GetCurMoney(), gold + skeleton.GetUnitDesc().KillReward);

    ASSERT_TRUE(StepUntil([&] { return skeleton.IsDestroyed(); }, 5));
    EXPECT_NEAR(skeleton.GetMovie()->alpha, 0, 0.02);
    EXPECT_TRUE(FoundIn({-100, 100, 200, 200}).empty());
}

TEST_F(gUnitTest, AreaDamageHurtsOnlyExposedUnitsOfItsPartiesAndThrowsThemOutwards) {
    StartFieldWithoutHero();
    gUnit& left = Walker("Orc", -350);
    gUnit& right = Walker("Orc", -250);
    gUnit& beside = Walker("Orc", -190);
    gUnit& friendly = Dummy("Orc", -300, PARTY_PLAYER);
    gUnit& indoors = SpawnEnemyOn("Orc", {"vault", "goal"});

    // The rectangle spans x from -400 to -200. Left and right stand 50 to either side of its
    // middle, beside is 10 past its edge, and friendly is in the very middle but belongs to the
    // other party.
    gUnit::DamageArea({-400, 150, 200, 200}, 30, PARTY_ENEMY, ATTACK_SIEGE,
                      {.Throw = ThrowForce{{5, -5}, 0.9}});
    EXPECT_EQ(Wounds(left), 30);
    EXPECT_EQ(Wounds(right), 30);
    EXPECT_EQ(Wounds(beside) + Wounds(friendly) + Wounds(indoors), 0);
    Step(10);
    // The one sideways force of 5 acts away from the middle at -300, so the same throw moves left
    // below -370 and right above -230.
    EXPECT_LT(X(left), -370);
    EXPECT_GT(X(right), -230);

    // Both stand on one spot and take the same 100 points. DAMAGE_THROW_IF_DEAD keeps the throw
    // for units that the blow kills, here the barbarian.
    gUnit& weak = Walker("Barbarian", 300);
    gUnit& strong = Walker("Orc", 300);
    gUnit::DamageArea(Rect::Around({300, ROAD_Y}, 80, 80), 100, PARTY_ENEMY, ATTACK_SIEGE,
                      {.Throw = ThrowForce{{5, -5}, 0.9}, .Flags = gUnit::DAMAGE_THROW_IF_DEAD});
    EXPECT_TRUE(weak.IsInState<UnitThrown>());
    EXPECT_FALSE(strong.IsInState<UnitThrown>());
    EXPECT_TRUE(StepUntil([&] { return weak.IsDestroyed(); }, 6)) << Doing(weak);
}

TEST_F(gUnitTest, TheGridStaysLockedUntilTheOutermostQueryEnds) {
    StartFieldWithoutHero();
    gUnitMgr& units = *Game().GetUnitMgr();
    gUnit& first = Dummy("Orc", 0);
    Dummy("Orc", 1);
    const Rect here = Rect::Around(first.GetPosition(), 4, 4);

    int visited = 0;
    // The inner query in FoundIn ends while the outer one still runs, and must not unlock the
    // grid. If a move took effect at once, the second visit would find one unit here instead of
    // two. Unregistering is refused with an exception meanwhile.
    units.QueryAABB(here, [&](gUnit& unit) {
        ++visited;
        EXPECT_EQ(FoundIn(here).size(), 2u);
        unit.SetPosition(300, ROAD_Y);
        EXPECT_THROW(units.UnregisterUnit(unit), std::logic_error);
    });
    EXPECT_EQ(visited, 2);

    Step();
    EXPECT_TRUE(FoundIn(here).empty());
    EXPECT_EQ(FoundIn({300, ROAD_Y, 0, 0}).size(), 2u);

    // With no query running, the move counts without a step. The rectangle covers -5000 too, but a
    // unit that far out is not in the grid, so the one found is the other orc.
    first.SetPosition(-5000, 0);
    EXPECT_EQ(FoundIn({-9000, -9000, 18000, 18000}).size(), 1u);
}

TEST_F(gUnitTest, ModifiersAddUpExpireAndLeaveNoTrace) {
    StartFieldWithoutHero();
    gUnit& orc = Dummy("Orc", 0);
    const gUnitDesc& base = orc.GetUnitDesc();
    // The values are a lifetime in seconds, a stat and a share of its base. Shares add up: 1 - 0.3
    // - 0.3 = 0.4, where multiplying would give 0.49.
    orc.AddStatsModifier({1, UnitStat::Speed, -0.3});
    orc.AddStatsModifier({2, UnitStat::Speed, -0.3});
    // Lifetimes run from 0 to 1.9 seconds. An eighth is exact in binary, so adding and removing
    // twenty of them leaves no rounding error and the last check can ask for equality.
    for (int i = 0; i < 20; ++i) orc.AddStatsModifier({i / 10.0, UnitStat::AttackDamage, 0.125});
    EXPECT_NEAR(orc.GetCurUnitDesc().Speed, base.Speed * 0.4, 1e-9);

    StepSeconds(1.5);
    EXPECT_NEAR(orc.GetCurUnitDesc().Speed, base.Speed * 0.7, 1e-9);
    StepSeconds(1);
    EXPECT_NEAR(orc.GetCurUnitDesc().Speed, base.Speed, 1e-9);
    EXPECT_EQ(orc.GetCurUnitDesc().AttackDamage, base.AttackDamage);
}

TEST_F(gUnitTest, AnUpgradedSoldierKeepsItsModifiersAndLosesThemCleanly) {
    StartFieldWithoutHero();
    gTower& tower = BuildTower(TOWER_SWORDSMAN, "spot");
    gUnit& soldier = *tower.GetUnits().at(0);
    // A share of 1 doubles the damage. Both this reference and the soldier's are used after the
    // upgrade, so the upgrade must keep the same unit and the same modifier.
    gUnitStatsModifier& boost =
        soldier.AddStatsModifier({gUnitStatsModifier::FOREVER, UnitStat::AttackDamage, 1});
    soldier.ApplyDamage(10, ATTACK_UNTYPED);

    Game().SetCurMoney(tower.GetUpgradePrice());
    tower.StartUpgrade();
    ASSERT_TRUE(StepUntil([&] { return soldier.GetUnitDesc().Level == 1; }));
    // The upgrade leaves no wounds, and the boost now doubles the base damage of the new level.
    EXPECT_EQ(Wounds(soldier), 0);
    EXPECT_EQ(soldier.GetCurUnitDesc().AttackDamage, 2 * soldier.GetUnitDesc().AttackDamage);
    soldier.RemoveStatsModifier(boost);
    EXPECT_EQ(soldier.GetCurUnitDesc().AttackDamage, soldier.GetUnitDesc().AttackDamage);
}

TEST_F(gUnitTest, TheHeroRegenerates) {
    StartField();
    Hero().ApplyDamage(100, ATTACK_UNTYPED);
    StepSeconds(10);
    // HPRegen is counted per step, so ten seconds heal 10 * FPS times as much.
    EXPECT_NEAR(Wounds(Hero()), 100 - 10 * FPS * Hero().GetUnitDesc().HPRegen, 1);
    StepSeconds(30);
    EXPECT_EQ(Wounds(Hero()), 0);
}

TEST_F(gUnitTest, EachAuraChangesItsOwnSideNearTheHeroOnly) {
    const struct {
        const char* Aura;
        UnitStat Stat;
        Party Affected;
    } cases[] = {{AURA_AGILITY, UnitStat::AttackCooldown, PARTY_PLAYER},
                 {AURA_DAMAGE, UnitStat::AttackDamage, PARTY_PLAYER},
                 {AURA_FROST, UnitStat::Speed, PARTY_ENEMY}};
    for (const auto& [aura, stat, affected] : cases) {
        SCOPED_TRACE(aura);
        Profile().HeroAura = aura;
        StartField();
        StepSeconds(10);
        const auto change = [stat = stat](const gUnit& unit) {
            return unit.GetCurUnitDesc().GetStat(stat) - unit.GetUnitDesc().GetStat(stat);
        };
        // At 250 and 150 a unit is within the aura's reach, at 330 it is past it. The last one
        // shares the first one's spot but is of the opposing party.
        gUnit& near = Dummy("Orc", 250, affected);
        gUnit& leaver = Dummy("Orc", 150, affected);
        const gUnit& far = Dummy("Orc", 330, affected);
        const gUnit& other = Dummy("Orc", 250, IGame::GetOpposingParty(affected));
        Step(2 * MAX_FRAME_SWITCH);
        EXPECT_NE(change(near), 0);
        EXPECT_EQ(change(leaver), change(near));
        EXPECT_EQ(change(far), 0);
        EXPECT_EQ(change(other), 0);
        EXPECT_EQ(change(Hero()), 0);

        // At 0 the unit is out of reach and loses the change within MAX_FRAME_SWITCH steps.
        // Removing the hero ends it for near with no Step call in between.
        leaver.SetPosition(0, ROAD_Y);
        Step(MAX_FRAME_SWITCH);
        EXPECT_NEAR(change(leaver), 0, 1e-9);
        RemoveHero();
        EXPECT_NEAR(change(near), 0, 1e-9);
    }
}

TEST_F(gUnitTest, AnAuraCircleIndoorsLiesInFrontOfTheMap) {
    Profile().HeroAura = AURA_FROST;
    StartField();
    const Sprite& background = IGame::GetLayer(LAYER_BG);
    const auto isCircle = [](const auto& child) { return child->ClassName() == "sprAuraCircle"; };
    Hero().SendMessage(MSG_LOCKUNIT);
    Hero().SetPosition(-450, 260);
    SpawnEnemyOn("Orc", {"hall", "goal"});
    Step(2 * MAX_FRAME_SWITCH);
    // Indoors the circle belongs to the background layer. Child 0 is drawn first, so while bg
    // keeps that place the circle lies over the map picture.
    EXPECT_TRUE(std::ranges::any_of(background.Children(), isCircle));
    EXPECT_EQ(background.ChildAt(0).name, "bg");
}

}  // namespace
