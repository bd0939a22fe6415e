/*
 * Tests how boulders, hay and explosives respond to damage and to a dragon's breath. A field is
 * started from XML elements, the scenery is fetched as the units of PARTY_ENVIRONMENT, and the
 * battle is stepped until the falling, burning or attack is over. Wounds on dummies of both
 * parties, near and far, show whom an object hurts, and the deed counters show what was credited
 * to the player.
 */
#include "units/gEnvironmentUnit.h"

#include "FieldTest.h"
#include "UnitStates/EnvUnitBurning.h"
#include "UnitStates/EnvUnitFalling.h"
#include "UnitStates/GiantAttackUnit.h"
#include "giants/gGiant.h"

namespace {

class gEnvironmentUnitTest : public FieldTest {
protected:
    // Expects the element to be the field's only scenery, as it returns the first such unit. Each
    // call starts a new field, so references from an earlier one must not be used afterwards.
    gUnit& StartWith(const std::string& kind, const std::string& clip, int x, int y) {
        StartFieldWithoutHero("<Element name='" + kind + "' fileName='" + clip + "' x='" + std::to_string(x) +
                              "' y='" + std::to_string(y) + "'/>");
        return *UnitsOf(PARTY_ENVIRONMENT).at(0);
    }

    // A magic hit of 1 in a small box around the object. By default it reaches scenery only, so
    // wounds on the dummies come from the object and not from the blast.
    static void Blast(const gUnit& object, PartyMask parties = PARTY_ENVIRONMENT) {
        gUnit::DamageArea(Rect::Around(object.GetPosition(), 10, 10), 1, parties, ATTACK_MAGIC);
    }
};

TEST_F(gEnvironmentUnitTest, ABoulderCrushesTheEnemiesBelowItAndFades) {
    gUnit& boulder = StartWith("env_boulder", "rock1", 100, 0);
    const gUnit& armoured = Dummy("Centaur", 100);
    const gUnit& brittle = Dummy("SkeletonKing", 100);
    const gUnit& immune = Dummy("Ghost", 100);
    const gUnit& friendly = Dummy("Orc", 100, PARTY_PLAYER);
    const gUnit& aside = Dummy("Orc", 200);

    // The box covers the boulder but is meant for enemies only, so the boulder must stay up for
    // the whole 8 seconds.
    Blast(boulder, PARTY_ENEMY);
    StepSeconds(8);
    EXPECT_EQ(boulder.GetPosition().y, 0);

    Blast(boulder);
    ASSERT_TRUE(StepUntil([&] { return armoured.IsDead(); }, 3));
    EXPECT_TRUE(brittle.IsDead());
    // Nobody else is hurt: the ghost although it stands below, the friend for his party and the
    // last orc for his distance.
    EXPECT_EQ(Wounds(immune) + Wounds(friendly) + Wounds(aside), 0);
    EXPECT_NEAR(boulder.GetPosition().y, ROAD_Y, GRAVITY * 2);
    EXPECT_TRUE(StepUntil([&] { return boulder.IsDestroyed(); }, 1.2));
    // Two enemies died, but one boulder counts as one deed.
    EXPECT_EQ(Deeds(ACV_STONED), 1);
}

TEST_F(gEnvironmentUnitTest, ABoulderOverNothingFallsOutOfTheMap) {
    const gUnit& boulder = StartWith("env_boulder", "rock1", 100, 300);
    Blast(boulder);
    EXPECT_TRUE(StepUntil([&] { return boulder.IsDestroyed(); }, 4));
    // y grows downwards, so this is at least 80 below where it started.
    EXPECT_GT(boulder.GetPosition().y, 380);
}

TEST_F(gEnvironmentUnitTest, HayAndExplosivesBurnOnceAndHurtTheEnemiesAround) {
    const struct {
        const char* Kind;
        const char* Clip;
        const char* Deed;
    } cases[] = {{"env_hay", "hay1", ACV_BURNHAYBURN}, {"env_explosives", "explosive_crates", ACV_KABOOM}};
    for (const auto& [kind, clip, deed] : cases) {
        SCOPED_TRACE(kind);
        const gUnit& object = StartWith(kind, clip, 100, 200);
        const gUnit& tough = Dummy("SkeletonKing", 100);
        const gUnit& weak = Dummy("Barbarian", 105);
        const gUnit& friendly = Dummy("Orc", 100, PARTY_PLAYER);
        const gUnit& aside = Dummy("Orc", 300);
        // This count carries over from one case to the next, so it is compared with its earlier
        // value. The deed of each kind comes up once and is compared with 1.
        const int toasted = Deeds(ACV_LETSTOAST);

        Blast(object);
        ASSERT_TRUE(object.IsInState<EnvUnitBurning>());
        ASSERT_TRUE(StepUntil([&] { return !object.IsInState<EnvUnitBurning>(); }));
        // The tough one is hurt by more than a single HAYFIRE_DAMAGE.
        EXPECT_GT(Wounds(tough), HAYFIRE_DAMAGE);
        EXPECT_TRUE(weak.IsDead());
        EXPECT_EQ(Wounds(friendly) + Wounds(aside), 0);
        EXPECT_EQ(Deeds(ACV_LETSTOAST), toasted + 1);
        EXPECT_EQ(object.GetCurrentAnim(), "burned");
        // Unlike a boulder, the burned object stays in full view.
        EXPECT_EQ(object.GetMovie()->alpha, 1);

        // What has burned does not catch fire again, and its deed is not counted twice.
        Blast(object);
        EXPECT_FALSE(object.IsInState<EnvUnitBurning>());
        EXPECT_EQ(Deeds(deed), 1);
    }
}

// Whatever else it burns, the breath sets hay alight and leaves the rest of the scenery alone.
TEST_F(gEnvironmentUnitTest, TheDragonsBreathLightsHayAndNothingElse) {
    StartFieldWithoutHero(
        "<Element name='env_hay' fileName='hay1' x='0' y='100'/>"
        "<Element name='env_boulder' fileName='rock1' x='0' y='100'/>");
    gGiant& dragon = *SpawnEnemyOn("Dragon", {"d", "goal"}).AsGiant();
    // A dragon that does not move keeps its breath box where it is measured below.
    dragon.GetCurUnitDesc().Speed = 0;
    Step();
    const Vec2 breath = dragon.GetAreaBox("attackarea_fire_breath").Centre();
    // Both objects go to the centre of the breath, so a boulder that stays unharmed was not simply
    // missed.
    for (gUnit* object : UnitsOf(PARTY_ENVIRONMENT)) object->SetPosition(breath.x, breath.y);

    dragon.Cooldown();
    dragon.SendMessage(MSG_GIANT_ATTACK, std::string("fire_breath"));
    ASSERT_TRUE(dragon.IsInState<GiantAttackUnit>());
    ASSERT_TRUE(StepUntil([&] { return !dragon.IsInState<GiantAttackUnit>(); }, 6));
    for (const gUnit* object : UnitsOf(PARTY_ENVIRONMENT)) {
        // The two elements are the only scenery here and both are environment units, so the cast
        // holds.
        const bool bHay = static_cast<const gEnvironmentUnit*>(object)->GetType() == ENVOBJ_HAY;
        EXPECT_EQ(object->IsInState<EnvUnitBurning>(), bHay);
        EXPECT_FALSE(object->IsInState<EnvUnitFalling>());
    }
    EXPECT_EQ(Deeds(ACV_BURNHAYBURN), 1);
    EXPECT_EQ(Deeds(ACV_STONED), 0);
}

}  // namespace
