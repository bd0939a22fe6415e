// The tables that are written into the program: texts, auras and skills.

#include <array>
#include <cmath>

#include "core/gDataBank.h"
#include "platform/Numbers.h"
#include "units/gAuraDesc.h"
#include "units/gSkillDesc.h"

namespace {

// One aura over all its levels; AddAuras expands it into a record per level.
struct Aura {
    const char* Name;
    UnitStat Stat;
    int AffectedParties;
    const char* TextBeforePercent;
    const char* TextAfterPercent;
    // Signed fractions, indexed by level from 0. A row needs HERO_MAXLEVEL values, since
    // std::array fills missing ones with 0, which would show as a zero per cent aura.
    std::array<double, HERO_MAXLEVEL> Modifiers;
};

constexpr Aura AURAS[] = {
    {AURA_AGILITY,
     UnitStat::AttackCooldown,
     gAuraDesc::PARTY_ALLY,
     "",
     " increase to nearby allies' attack speed",
     {-0.1, -0.14, -0.18, -0.22, -0.26, -0.3}},
    {AURA_DAMAGE,
     UnitStat::AttackDamage,
     gAuraDesc::PARTY_ALLY,
     "",
     " increase to nearby allies' attack damage",
     {0.125, 0.14, 0.155, 0.17, 0.185, 0.2}},
    {AURA_FROST,
     UnitStat::Speed,
     gAuraDesc::PARTY_ENEMY,
     "Reduce nearby enemies' movement speed by ",
     "",
     {-0.1, -0.13, -0.16, -0.19, -0.22, -0.25}},
};

// To a tenth of a per cent, and without the sign.
std::string Percent(double fraction) {
    // Scaling by 1000 before rounding keeps one decimal and drops binary residue: 0.125 becomes
    // 125 and then 12.5, and -0.14 becomes 140 and then 14. The sign can go because the aura's
    // wording already says which way the stat moves.
    return ToText(std::round(std::abs(fraction) * 1000) / 10) + "%";
}

}  // namespace

// Keys are either a spell's name followed by Title, Desc or HotKey, or one of the ACV_ constants.
// The assignment replaces the whole map, so texts put there earlier would be lost.
void gDataBank::AddTexts() {
    // The HUD fills in the words in angle brackets.
    m_texts = {
        {"WindTitle", "Wind"},
        {"WindDesc", "Blow enemies away with powerful winds."},
        {"WindHotKey", "1"},
        {"MeteorTitle", "Meteor"},
        {"MeteorDesc", "Summons a rain of meteors upon enemies.\nDamage: <damage>"},
        {"MeteorHotKey", "2"},
        {"BerserkTitle", "Berserk"},
        {"BerserkDesc", "Increases units' attack speed by <speed>% for <duration> seconds"},
        {"BerserkHotKey", "3"},
        {"LightningTitle", "Lightning"},
        {"LightningDesc", "Chain lightning jumps from enemy to enemy.\nDamage: <damage>"},
        {"LightningHotKey", "3"},

        {ACV_UPUPAWAY, "Fly 3 enemies in one wind blow"},
        {ACV_WHATGOESUP, "…must come down. Kill 10 enemies by making them fall to the ground"},
        {ACV_KABOOM, "Explode a barrel"},
        {ACV_STONED, "Drop a boulder"},
        {ACV_BURNHAYBURN, "Burn the hay"},
        {ACV_PULLASTUN, "Stun 8 enemies in a single strike"},
        {ACV_DEATHONAIR, "Kill 30 enemies while they're falling down"},
        {ACV_DEATHFROMABOVE, "Kill 50 enemies with meteor"},
        {ACV_LETSTOAST, "Burn 10 enemies to death"},
        {ACV_DEEPIMPACT, "Kill 10 giants with meteor"},
        {ACV_THEGIANTKILLER, "Kill 15 giants with hero"},
        {ACV_THECHOSENONE, "Complete all levels with 3 stars rating"},
    };
}

void gDataBank::AddAuras() {
    for (const Aura& aura : AURAS) {
        for (std::size_t level = 0; level < aura.Modifiers.size(); ++level) {
            const double modifier = aura.Modifiers[level];
            // For the damage aura at level 0 this gives "12.5% increase to nearby allies' attack
            // damage", and the next step adds ".\nUpgrade to 14%".
            std::string text = aura.TextBeforePercent + Percent(modifier) + aura.TextAfterPercent;
            // The last level has no next modifier to read, so its text ends without an upgrade
            // line.
            if (level + 1 < aura.Modifiers.size())
                text += ".\nUpgrade to " + Percent(aura.Modifiers[level + 1]);
            AddAuraDesc(
                {aura.Name, static_cast<int>(level), text, aura.Stat, modifier, aura.AffectedParties});
        }
    }
}

// Each row is an ability, a level and a cooldown, followed by the values that its comment names.
void gDataBank::AddSkills() {
    // Radius, seconds stunned, damage.
    AddSkillDesc({ABILITY_STUN, 0, 30, 60, 3, 50});
    // The cooldown drops once, from 30 to 27, and the radius stays at 60; beyond this level only
    // the stun time and the damage grow.
    AddSkillDesc({ABILITY_STUN, 1, 27, 60, 3.5, 70});
    AddSkillDesc({ABILITY_STUN, 2, 27, 60, 4, 100});
    AddSkillDesc({ABILITY_STUN, 3, 27, 60, 4.5, 140});
    AddSkillDesc({ABILITY_STUN, 4, 27, 60, 5, 190});

    // Distance travelled, damage.
    AddSkillDesc({ABILITY_PATHBLASTER, 0, 27, 400, 35});
    // Cooldown and distance stay the same across the levels, so an upgrade buys damage alone.
    AddSkillDesc({ABILITY_PATHBLASTER, 1, 27, 400, 49});
    AddSkillDesc({ABILITY_PATHBLASTER, 2, 27, 400, 70});
    AddSkillDesc({ABILITY_PATHBLASTER, 3, 27, 400, 98});
    AddSkillDesc({ABILITY_PATHBLASTER, 4, 27, 400, 133});

    // Damage.
    AddSkillDesc({ABILITY_BLAZINGSHOT, 0, 27, 38});
    // Levels run from 0 to 4, as for the two abilities above, and each level needs its own row
    // because a lookup takes an exact level.
    AddSkillDesc({ABILITY_BLAZINGSHOT, 1, 27, 48});
    AddSkillDesc({ABILITY_BLAZINGSHOT, 2, 27, 67});
    AddSkillDesc({ABILITY_BLAZINGSHOT, 3, 27, 96});
    AddSkillDesc({ABILITY_BLAZINGSHOT, 4, 27, 130});

    // This ability and the three below have a row for level 0 only, which is the level
    // InitializeAbilityClasses uses by default.
    AddSkillDesc({ABILITY_TELEPORT, 0, 10, 200});          // Distance.
    AddSkillDesc({ABILITY_SUMMONSKELETON, 0, 6, 3, 400});  // Skeletons, road that must lie ahead.
    AddSkillDesc({ABILITY_EARTHSLAM, 0, 15, 60, 300});     // Radius, damage.
    // Nothing follows the cooldown of 8, as this ability has no values of its own here.
    AddSkillDesc({ABILITY_IMITATE, 0, 8});
}
