/*
 * Checks how a unit description is read from an XML row and how it works out damage and stat
 * changes. Each test builds its description from attribute text with Row and needs no battle and
 * no data tables.
 */
#include "units/gUnitDesc.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Xml.h"

namespace {

// Attributes that are not given keep their defaults. Whatever ReadFromXML throws reaches the
// caller, which the tests of refused rows rely on.
gUnitDesc Row(const std::string& attributes) {
    gUnitDesc desc;
    desc.ReadFromXML(ParseXml("<UnitDesc " + attributes + "/>", "row")->document_element());
    return desc;
}

TEST(gUnitDescTest, ReadsARow) {
    const gUnitDesc desc = Row(R"(className="gUnit" hp="1.9" climbSpeed="36" physicalVulnerability=""
        abilities="juggle,stun" travelMode="walk" attackAilment="chill,Speed,-0.5,2")");
    // The fraction is cut off, not rounded.
    EXPECT_EQ(desc.HP, 1);
    // The row's speed is divided by 30: 36 / 30 = 1.2.
    EXPECT_DOUBLE_EQ(desc.ClimbSpeed, 1.2);
    // An empty attribute reads as 0, while one that is absent, like the piercing one below, leaves
    // the default of 1.
    EXPECT_EQ(desc.PhysicalVulnerability, 0);
    EXPECT_EQ(desc.PiercingVulnerability, 1);
    // The unknown ability is skipped without an error and the known one next to it still counts.
    EXPECT_EQ(desc.Abilities, STUN_BIT);
    EXPECT_EQ(desc.AttackType, ATTACK_NONE);
    EXPECT_EQ(desc.TravelMode, TRAVEL_GROUND);
    EXPECT_EQ(desc._attackAilmentParam, UnitStat::Speed);
    EXPECT_EQ(desc._attackAilmentValue, -0.5);
    EXPECT_EQ(desc.NewCopy()->ClassName, "");
}

TEST(gUnitDescTest, RefusesRowsThatNameWhatDoesNotExist) {
    EXPECT_ANY_THROW(Row(R"(attackType="tickle")"));
    EXPECT_ANY_THROW(Row(R"(projectileSprite="sprCustardPie")"));
    EXPECT_ANY_THROW(Row(R"(attackAilment="curse,Luck,-1,2")"));
}

TEST(gUnitDescTest, VulnerabilitiesScaleDamage) {
    const gUnitDesc desc = Row(R"(physicalVulnerability="2" piercingVulnerability="-0.3"
        magicVulnerability="0.7" siegeVulnerability="2")");
    constexpr int crushing = std::numeric_limits<int>::max();
    EXPECT_EQ(desc.ApplyVulnerability(10, ATTACK_UNTYPED), 10);
    // 5 * 0.7 = 3.5, cut to 3.
    EXPECT_EQ(desc.ApplyVulnerability(5, ATTACK_MAGIC), 3);
    // 10 * -0.3 would be -3, but damage stops at 0 and never heals.
    EXPECT_EQ(desc.ApplyVulnerability(10, ATTACK_ARCHER), 0);
    // Doubling the largest int would overflow, so the result stays at the limit.
    EXPECT_EQ(desc.ApplyVulnerability(crushing, ATTACK_SIEGE), crushing);
    EXPECT_FALSE(desc.IsMostVulnerableAgainst(ATTACK_SIEGE)) << "A tie is no favourite";

    // Magic is not named and keeps its default of 1, which makes it the only kind that hurts.
    const gUnitDesc ghost =
        Row(R"(physicalVulnerability="0" piercingVulnerability="0" siegeVulnerability="0")");
    EXPECT_TRUE(ghost.IsOnlyVulnerableAgainst(ATTACK_MAGIC));
    EXPECT_TRUE(ghost.IsMostVulnerableAgainst(ATTACK_MAGIC));
    EXPECT_TRUE(ghost.IsImmuneAgainst(Row(R"(attackType="melee")")));
    // A row without an attack type has ATTACK_NONE, and nobody counts as immune against that.
    EXPECT_FALSE(ghost.IsImmuneAgainst(Row("")));
}

TEST(gUnitDescTest, AFractionalBonusOnAnIntegerStatLeavesNoTrace) {
    gUnitDesc desc = Row(R"(attackDamage="30")");
    // The stat reads 33 but the fraction has to be kept: 33.75 - 3.75 = 30. Had it been cut to 33,
    // taking the bonus off would leave 29.
    desc.AddToStat(UnitStat::AttackDamage, 3.75);
    EXPECT_EQ(desc.GetStat(UnitStat::AttackDamage), 33);
    desc.AddToStat(UnitStat::AttackDamage, -3.75);
    EXPECT_EQ(desc.AttackDamage, 30);
}

}  // namespace
