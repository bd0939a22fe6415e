#include "core/TableCheck.h"

#include <map>
#include <set>
#include <string>

#include "core/DocumentLimits.h"
#include "core/gDataBank.h"
#include "platform/Numbers.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "units/UnitStat.h"

namespace {

using pugi::xml_node;

constexpr std::array CLASS_NAMES = {"gUnit", "gGiant"};
constexpr std::array ATTACK_TYPE_NAMES = {"melee", "archer", "magic", "siege"};
constexpr std::array TRAVEL_MODES = {"walk", "fly"};
constexpr std::array ABILITY_NAMES = {ABILITY_STUN,        ABILITY_TELEPORT,  ABILITY_SUMMONSKELETON,
                                      ABILITY_IMITATE,     ABILITY_EARTHSLAM, ABILITY_PATHBLASTER,
                                      ABILITY_BLAZINGSHOT, ABILITY_PARACHUTE, ABILITY_CRITICALHIT,
                                      ABILITY_INSTANTKILL};
constexpr std::array HERO_PRICE_KINDS = {"HP", "Attack", "Speed", "Leadership", "Stun"};
constexpr int HERO_PRICES = std::max(HERO_MAXLEVEL - 1, NUM_HERO_SKILL_LEVELS);
constexpr std::array HEROES = {HERO_MELEE, HERO_MAGE, HERO_ARCHER};
// Units that the rules bring onto the field by name.
constexpr std::array SUMMONED_UNITS = {"Skeleton", "Weeant", "Barbarian", "WalkingCastle"};
constexpr std::array EMITTER_NUMBERS = {"Duration",     "ParticleLifetime",   "AngleDeg",  "AngleOffsetDeg",
                                        "Scale",        "ScaleSpeed",         "Speed",     "SpeedOffset",
                                        "AngularSpeed", "AngularSpeedOffset", "AlphaAnim", "AlphaStart",
                                        "DirectionDeg", "DirectionDegOffset"};
constexpr std::array TOWER_CHANGES = {"BuildTime", "UpgradeTime", "AttackRadius", "RespawnDelay"};

constexpr Shape UNITS{"", "", "UnitDesc HeroUpgradePrices"};
constexpr Shape UNIT_ROW{
    "name sprite hp speed",
    "level className hpRegen castleDamage climbSpeed attackType travelMode attackDamage "
    "attackRadius attackCooldown killReward attackAilment attackSounds entranceSound "
    "physicalVulnerability piercingVulnerability magicVulnerability siegeVulnerability "
    "abilities projectileSprite projectileSpeed projectileRotSpeed displayName descriptions "
    "HPRating AttackRating SpeedRating",
    ""};
constexpr Shape HERO_PRICES_ROW{"HP Attack Speed Leadership Stun", "", ""};
constexpr Shape EMITTERS{"", "", "EmitterDesc"};
constexpr Shape EMITTER_ROW{
    "Name ImageCls",
    "Duration SpawnRate ParticleLifetime PositionOffset AngleDeg AngleOffsetDeg Scale "
    "ScaleSpeed Speed Acceleration SpeedOffset AngularSpeed AngularSpeedOffset AlphaAnim "
    "AlphaStart DirectionDeg DirectionDegOffset",
    ""};
constexpr Shape TOWER_UPGRADES{"", "", "TowerUpgrade"};
constexpr Shape TOWER_UPGRADE{"Level Price", "ButtonName Description", "TowerDesc UnitDesc"};
constexpr Shape TOWER_CHANGE{"Name", "Cost BuildTime UpgradeTime AttackRadius RespawnDelay", ""};
// The fields of a garrison that an upgrade changes.
constexpr Shape GARRISON_CHANGE{"", "hp hpRegen attackDamage attackRadius attackCooldown projectileSpeed",
                                ""};
constexpr Shape GENERAL_UPGRADES{"", "", "GeneralUpgrade"};
constexpr Shape GENERAL_UPGRADE{"Level Price ParameterName Value", "ButtonName Title Description", ""};

// A second record of the same key would replace the first without a word.
class Keys {
public:
    void Add(const ElementReader& row, const std::string& key, const std::string& what) {
        if (!m_keys.insert(key).second) row.Fail("is the second " + what);
    }

private:
    std::set<std::string> m_keys;
};

// The one child of that name.
xml_node OnlyChild(const xml_node& element, const char* name) {
    const xml_node child = element.child(name);
    if (child && child.next_sibling(name))
        throw DocumentFault(child.next_sibling(name), "is the second of its kind");
    return child;
}

void RequireRoot(const xml_node& root, const char* name) {
    if (std::string_view(root.name()) != name) {
        throw DocumentFault(root, std::string("stands where ") + name + " belongs");
    }
}

void RequireClip(const ElementReader& row, const char* attribute) {
    const std::string name = row.Text(attribute);
    if (!name.empty() && !Library::HasClip(name)) {
        row.Fail(std::string(attribute) + " \"" + name + "\" names no clip");
    }
}

// The numbers of a unit, as the unit table and an upgrade's changes write them. `Instead` gives an upgrade
// its own range for all of them.
void CheckUnitNumbers(const ElementReader& row) {
    row.Integer("level", UNIT_LEVEL);
    row.Integer("hp", HIT_POINTS);
    row.Real("hpRegen", REGENERATION);
    row.Integer("castleDamage", CASTLE_DAMAGE);
    row.Real("speed", WALKING_SPEED);
    row.Real("climbSpeed", CLIMBING_SPEED);
    row.Integer("attackDamage", ATTACK_DAMAGE);
    row.Real("attackRadius", ATTACK_RADIUS);
    row.Real("attackCooldown", ATTACK_COOLDOWN);
    row.Integer("killReward", KILL_REWARD);
    for (const char* factor :
         {"physicalVulnerability", "piercingVulnerability", "magicVulnerability", "siegeVulnerability"}) {
        row.Real(factor, VULNERABILITY);
    }
    row.Real("projectileSpeed", PROJECTILE_SPEED);
    row.Real("projectileRotSpeed", PROJECTILE_TURN);
    for (const char* rating : {"HPRating", "AttackRating", "SpeedRating"}) row.Integer(rating, RATING);
}

bool IsSlowing(const std::vector<std::string>& ailment) {
    return ailment.size() > 1 && (ailment[1] == "Speed" || ailment[1] == "ClimbSpeed");
}

// Ailments of other names add up on one unit.
class Slowing {
public:
    void Add(const ElementReader& row) {
        const std::vector<std::string> ailment = row.List("attackAilment");
        if (!IsSlowing(ailment)) return;
        double& fraction = m_byName[ailment[0]];
        m_total -= fraction;
        fraction = std::min(fraction, *ParseNumber(ailment[2]));
        m_total += fraction;
        if (m_total < SLOWING.Min) {
            row.Fail("attackAilment brings the ailments of speed together to " + ToText(m_total) +
                     ", below the " + ToText(SLOWING.Min) + " that leaves a unit moving");
        }
    }

private:
    std::map<std::string, double> m_byName;
    double m_total = 0;
};

void CheckUnitNames(const ElementReader& row) {
    row.Choice("className", CLASS_NAMES);
    row.Choice("attackType", ATTACK_TYPE_NAMES);
    row.Choice("travelMode", TRAVEL_MODES);
    for (const std::string& ability : row.List("abilities")) {
        if (std::ranges::find(ABILITY_NAMES, ability) == ABILITY_NAMES.end()) {
            row.Fail("abilities name \"" + ability + "\", which is none of " +
                     ElementReader::Listed(ABILITY_NAMES));
        }
    }
    RequireClip(row, "projectileSprite");

    const std::vector<std::string> ailment = row.List("attackAilment");
    if (ailment.empty()) return;
    if (ailment.size() != 4 || ailment[0].empty())
        row.Fail("attackAilment is not name,stat,fraction,seconds");
    try {
        UnitStatFromName(ailment[1]);
    } catch (const std::exception&) {
        row.Fail("attackAilment names the unknown stat \"" + ailment[1] + '"');
    }
    NumberIn(row, "the fraction of attackAilment", ailment[2],
             IsSlowing(ailment) ? SLOWING : AILMENT_FRACTION, false);
    NumberIn(row, "the seconds of attackAilment", ailment[3], AILMENT_SECONDS, false);
}

void CheckUnitRow(const xml_node& element) {
    CheckShape(element, UNIT_ROW);
    const ElementReader row(element);
    row.RequiredText("name");
    row.RequiredText("hp");
    row.RequiredText("speed");
    const std::string sprite = row.RequiredText("sprite");
    if (!Library::HasClip(sprite)) row.Fail("sprite \"" + sprite + "\" names no clip");
    if (!Library::Create<Clip>(sprite)->FindChild(GROUND_MARKER)) {
        row.Fail("the clip " + sprite + " has no " + GROUND_MARKER);
    }
    // Without it, a unit would stand for ever at the foot of a ladder.
    if (row.Text("className") != "gGiant") row.RequiredText("climbSpeed");
    CheckUnitNumbers(row);
    CheckUnitNames(row);
}

void CheckHeroPrices(const xml_node& root) {
    const xml_node element = OnlyChild(root, "HeroUpgradePrices");
    if (!element) throw DocumentFault(root, "lacks HeroUpgradePrices");
    CheckShape(element, HERO_PRICES_ROW);
    const ElementReader prices(element);
    for (const char* kind : HERO_PRICE_KINDS) {
        const std::vector<std::string> list = prices.List(kind);
        if (std::ssize(list) < HERO_PRICES) {
            prices.Fail(std::string(kind) + " lists fewer than " + std::to_string(HERO_PRICES) + " prices");
        }
        for (const std::string& price : list) NumberIn(prices, kind, price, PRICE, true);
    }
}

void CheckTowerDesc(const ElementReader& tower) {
    CheckShape(tower.Element(), TOWER_CHANGE);
    if (tower.Choice("Name", TOWER_TYPES).empty()) tower.Fail("lacks Name");
    const std::vector<std::string> costs = tower.List("Cost");
    if (std::ssize(costs) > NUM_TOWER_LEVELS) {
        tower.Fail("Cost lists more than " + std::to_string(NUM_TOWER_LEVELS) + " changes");
    }
    for (const std::string& cost : costs) NumberIn(tower, "Cost", cost, PER_CENT_CHANGE, true);
    for (const char* change : TOWER_CHANGES) tower.Real(change, PER_CENT_CHANGE);
}

template <class Names>
void RequireRows(const xml_node& root, const gDataBank& bank, const Names& names, int levels) {
    for (const char* name : names) {
        for (int level = 0; level < levels; ++level) {
            if (!bank.GetUnitDesc(name, level)) {
                throw DocumentFault(
                    root, std::string("lacks the row of ") + name + " at level " + std::to_string(level));
            }
        }
    }
}

}  // namespace

namespace TableCheck {

void CheckUnits(const xml_node& root) {
    RequireRoot(root, "UnitDescs");
    CheckShape(root, UNITS);
    Keys keys;
    Slowing slowing;
    for (const xml_node element : root.children("UnitDesc")) {
        CheckUnitRow(element);
        const ElementReader row(element);
        slowing.Add(row);
        keys.Add(row, row.Text("name") + " at level " + std::to_string(row.Integer("level", UNIT_LEVEL)),
                 "row of its unit at that level");
    }
    CheckHeroPrices(root);
}

void CheckEmitters(const xml_node& root) {
    RequireRoot(root, "EmitterDescs");
    CheckShape(root, EMITTERS);
    Keys keys;
    for (const xml_node element : root.children("EmitterDesc")) {
        CheckShape(element, EMITTER_ROW);
        const ElementReader emitter(element);
        keys.Add(emitter, emitter.RequiredText("Name"), "emitter of that name");
        const std::string image = emitter.RequiredText("ImageCls");
        if (!Library::HasClip(image) && !Library::FindPicture(image)) {
            emitter.Fail("ImageCls \"" + image + "\" names no clip or bitmap");
        }
        emitter.Real("SpawnRate", SPAWN_RATE);
        for (const char* number : EMITTER_NUMBERS) emitter.Real(number, EMITTER_NUMBER);
        for (const char* vector : {"PositionOffset", "Acceleration"}) {
            const std::vector<std::string> parts = emitter.List(vector);
            if (!parts.empty() && parts.size() != 2) emitter.Fail(std::string(vector) + " is not x,y");
            for (const std::string& part : parts) NumberIn(emitter, vector, part, EMITTER_NUMBER, false);
        }
    }
}

void CheckTowerUpgrades(const xml_node& root) {
    RequireRoot(root, "TowerUpgrades");
    CheckShape(root, TOWER_UPGRADES);
    Keys keys;
    for (const xml_node element : root.children("TowerUpgrade")) {
        CheckShape(element, TOWER_UPGRADE);
        const ElementReader upgrade(element);
        upgrade.Integer("Price", PRICE);
        const int level = upgrade.Integer("Level", {0, NUM_TOWER_UPGRADE_LEVELS - 1});
        for (const char* child : {"TowerDesc", "UnitDesc"}) {
            if (!OnlyChild(element, child)) upgrade.Fail(std::string("lacks a ") + child);
        }
        const ElementReader tower(element.child("TowerDesc"));
        CheckTowerDesc(tower);
        keys.Add(upgrade, tower.Text("Name") + " at level " + std::to_string(level),
                 "upgrade of its tower at that level");
        CheckShape(element.child("UnitDesc"), GARRISON_CHANGE);
        ElementReader changes(element.child("UnitDesc"));
        changes.Instead = WRITTEN_CHANGE;
        CheckUnitNumbers(changes);
        CheckUnitNames(changes);
    }
}

void CheckGeneralUpgrades(const xml_node& root) {
    RequireRoot(root, "GeneralUpgrades");
    CheckShape(root, GENERAL_UPGRADES);
    Keys keys;
    for (const xml_node element : root.children("GeneralUpgrade")) {
        CheckShape(element, GENERAL_UPGRADE);
        const ElementReader upgrade(element);
        upgrade.Integer("Price", PRICE);
        const int level = upgrade.Integer("Level", {0, NUM_GENERAL_UPGRADE_LEVELS - 1});
        keys.Add(upgrade, std::to_string(level), "upgrade at that level");
        const std::string parameter = upgrade.RequiredText("ParameterName");
        const auto field = std::ranges::find(GENERAL_UPGRADE_FIELDS, parameter,
                                             [](const auto& entry) { return std::string_view(entry.first); });
        if (field == GENERAL_UPGRADE_FIELDS.end()) {
            upgrade.Fail("ParameterName \"" + parameter + "\" names no field that an upgrade may set");
        }
        upgrade.RequiredText("Value");
        upgrade.Real("Value", field->second);
    }
}

void CheckUnitsComplete(const xml_node& root, const gDataBank& bank) {
    RequireRows(root, bank, HEROES, HERO_MAXLEVEL);
    RequireRows(root, bank, TOWER_TYPES, NUM_TOWER_LEVELS);
    RequireRows(root, bank, SUMMONED_UNITS, 1);
}

void CheckTowerUpgradesComplete(const xml_node& root, const gDataBank& bank) {
    for (const char* type : TOWER_TYPES) {
        for (int level = 0; level < NUM_TOWER_UPGRADE_LEVELS; ++level) {
            if (!bank.GetTowerUpgrade(type, level)) {
                throw DocumentFault(
                    root, std::string("lacks the upgrade of ") + type + " at level " + std::to_string(level));
            }
        }
    }
}

void CheckGeneralUpgradesComplete(const xml_node& root, const gDataBank& bank) {
    for (int level = 0; level < NUM_GENERAL_UPGRADE_LEVELS; ++level) {
        if (!bank.GetGeneralUpgrade(level)) {
            throw DocumentFault(root, "lacks the upgrade at level " + std::to_string(level));
        }
    }
}

}  // namespace TableCheck
