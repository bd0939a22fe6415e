/*
 * Holds the stats of a unit type, taken from a table row, and answers questions about them. Fields
 * is the single list that links columns to members; checking a row and reading it both walk that
 * list. Afterwards each unit works on a NewCopy, whose stats are reached by UnitStat through
 * FieldOf, so that modifiers can change any listed stat without knowing the member. The
 * vulnerability methods turn an attack kind into a damage factor, which ApplyVulnerability uses
 * for hits and the other queries for comparisons.
 */
#include "units/gUnitDesc.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "core/DocumentLimits.h"
#include "engine/SoundMgr.h"
#include "platform/Numbers.h"
#include "platform/Random.h"
#include "platform/TableRows.h"
#include "platform/Xml.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"

namespace {

using namespace Rule;

// Also serves as the set of typed attacks: IsTyped and the vulnerability comparisons go through
// this table, so a kind added here needs a case in GetVulnerabilityAgainst, which throws
// otherwise.
constexpr Named<AttackKind> ATTACK_TYPES[] = {
    {"melee", ATTACK_MELEE}, {"archer", ATTACK_ARCHER}, {"magic", ATTACK_MAGIC}, {"siege", ATTACK_SIEGE}};
constexpr Named<TravelKind> TRAVEL_MODES[] = {{"walk", TRAVEL_GROUND}, {"fly", TRAVEL_FLY}};
constexpr const char* CLASS_NAMES[] = {gUnitDesc::UNIT_CLASS, gUnitDesc::GIANT_CLASS};

// AbilityNameFromBitFlag searches this table too, and returns the first entry whose bit matches.
constexpr Named<AbilitySet> ABILITIES[] = {
    {ABILITY_STUN, STUN_BIT},
    {ABILITY_TELEPORT, TELEPORT_BIT},
    {ABILITY_SUMMONSKELETON, SUMMONSKELETON_BIT},
    {ABILITY_IMITATE, IMITATE_BIT},
    {ABILITY_EARTHSLAM, EARTHSLAM_BIT},
    {ABILITY_PATHBLASTER, PATHBLASTER_BIT},
    {ABILITY_BLAZINGSHOT, BLAZINGSHOT_BIT},
    {ABILITY_PARACHUTE, PARACHUTE_BIT},
    {ABILITY_CRITICALHIT, CRITICALHIT_BIT},
    {ABILITY_INSTANTKILL, INSTANTKILL_BIT},
};

// "name,stat,fraction,seconds": what a hit leaves on its target for a while. Without a stat there is none.
struct AilmentFormat {
    // The strict counterpart of Read: it reports a wrong number of parts, an empty name, an
    // unknown stat or a number out of range against the row.
    void Check(const ElementReader& row, const char* name, gUnitDesc& desc) const {
        desc.AttackAilment = row.Text(name);
        const std::vector<std::string> parts = row.List(name);
        if (parts.empty()) return;
        if (parts.size() != 4 || parts[0].empty())
            row.Fail(std::string(name) + " is not name,stat,fraction,seconds");
        desc._attackAilmentName = parts[0];
        try {
            desc._attackAilmentParam = UnitStatFromName(parts[1]);
        } catch (const std::exception&) {
            row.Fail(std::string(name) + " names the unknown stat \"" + parts[1] + '"');
        }
        // The stat must be stored by now, because IsSlowing looks at it to choose the range
        // allowed for the fraction.
        desc._attackAilmentValue = NumberIn(row, std::string("the fraction of ") + name, parts[2],
                                            desc.IsSlowing() ? SLOWING : AILMENT_FRACTION, false);
        desc._attackAilmentDuration =
            NumberIn(row, std::string("the seconds of ") + name, parts[3], AILMENT_SECONDS, false);
    }

    // Takes the text without checking ranges. Padding to four parts lets an empty text run through
    // the same lines, giving an empty name, no stat, and 0 for both numbers.
    void Read(std::string_view text, gUnitDesc& desc) const {
        desc.AttackAilment = text;
        std::vector<std::string_view> parts;
        if (!text.empty()) parts = Split(text, ',');
        parts.resize(4);
        desc._attackAilmentName = parts[0];
        desc._attackAilmentParam =
            parts[1].empty() ? std::nullopt : std::optional(UnitStatFromName(parts[1]));
        desc._attackAilmentValue = ParseNumber(parts[2]).value_or(0);
        desc._attackAilmentDuration = ParseNumber(parts[3]).value_or(0);
    }
};

// The name of a clip: a unit's figure, with the place where it stands, or its projectile.
struct ClipFormat {
    bool bFigure = false;

    void Check(const ElementReader& row, const char* name, std::string& field) const {
        field = row.Text(name);
        // A unit may do without a projectile, but not without a figure.
        if (field.empty() && !bFigure) return;
        if (!Library::HasClip(field)) row.Fail(std::string(name) + " \"" + field + "\" names no clip");
        // The clip is built just to look inside it, since gUnit::GetGroundMarker throws on a
        // figure without the marker.
        if (bFigure && !Library::Create<Clip>(field)->FindChild(GROUND_MARKER)) {
            row.Fail("the clip " + field + " has no " + GROUND_MARKER);
        }
    }

    void Read(std::string_view text, std::string& field) const { field = text; }
};

// The unit table's rows, in the order in which they are checked. Speeds and regeneration are written per
// second. The rows that an upgrade's garrison may change are changeable, and the upgrade's range holds for
// them there.
template <class Visit>
void Fields(gUnitDesc& desc, Visit& visit) {
    // A column added to this list is both checked and read, as CheckXML, CheckChangesXML and
    // ReadFromXML all pass through it.
    visit.Text({"name", FILLED}, desc.Name);
    visit.Formatted({"sprite", FILLED}, desc.Sprite, ClipFormat{.bFigure = true});
    visit.Integer("level", desc.Level, UNIT_LEVEL);
    visit.Choice("className", desc.ClassName, CLASS_NAMES);
    visit.Integer({"hp", FILLED | CHANGEABLE}, desc.HP, HIT_POINTS);
    visit.Rate({"hpRegen", CHANGEABLE}, desc.HPRegen, REGENERATION);
    visit.Integer("castleDamage", desc.CastleDamage, CASTLE_DAMAGE);
    visit.Rate({"speed", FILLED}, desc.Speed, WALKING_SPEED);
    // Without it, a unit would stand for ever at the foot of a ladder.
    visit.Rate({"climbSpeed", desc.IsGiant() ? OPTIONAL : NOT_EMPTY}, desc.ClimbSpeed, CLIMBING_SPEED);
    visit.Choice("attackType", desc.AttackType, ATTACK_TYPES);
    visit.Choice("travelMode", desc.TravelMode, TRAVEL_MODES, std::optional(TRAVEL_GROUND));
    visit.Integer({"attackDamage", CHANGEABLE}, desc.AttackDamage, ATTACK_DAMAGE);
    visit.Real({"attackRadius", CHANGEABLE}, desc.AttackRadius, ATTACK_RADIUS);
    visit.Real({"attackCooldown", CHANGEABLE}, desc.AttackCooldown, ATTACK_COOLDOWN);
    visit.Integer("killReward", desc.KillReward, KILL_REWARD);
    visit.Formatted("attackAilment", desc, AilmentFormat{});
    visit.List("attackSounds", desc.AttackSounds);
    visit.Text("entranceSound", desc.EntranceSound);
    // A factor that is left out is 1.
    visit.Real("physicalVulnerability", desc.PhysicalVulnerability, VULNERABILITY, 1);
    visit.Real("piercingVulnerability", desc.PiercingVulnerability, VULNERABILITY, 1);
    visit.Real("magicVulnerability", desc.MagicVulnerability, VULNERABILITY, 1);
    visit.Real("siegeVulnerability", desc.SiegeVulnerability, VULNERABILITY, 1);
    visit.Flags("abilities", desc.Abilities, ABILITIES);
    visit.Formatted("projectileSprite", desc.ProjectileSprite, ClipFormat{});
    visit.Rate({"projectileSpeed", CHANGEABLE}, desc.ProjectileSpeed, PROJECTILE_SPEED);
    visit.Rate("projectileRotSpeed", desc.ProjectileRotSpeed, PROJECTILE_TURN);
    visit.Text("displayName", desc.DisplayName);
    visit.Text("descriptions", desc.Descriptions);
    visit.Integer("HPRating", desc.HPRating, RATING);
    visit.Integer("AttackRating", desc.AttackRating, RATING);
    visit.Integer("SpeedRating", desc.SpeedRating, RATING);
}

// Wraps the template in an object, because a function template cannot itself be passed as an
// argument to CheckRows and ReadRows.
const auto TABLE = [](gUnitDesc& desc, auto& visit) { Fields(desc, visit); };

// Untyped damage has no vulnerability factor, so callers ask this before GetVulnerabilityAgainst,
// which throws for such kinds.
bool IsTyped(AttackKind type) {
    return std::ranges::find(ATTACK_TYPES, type, &Named<AttackKind>::Value) != std::end(ATTACK_TYPES);
}

std::string RatingString(int rating, const char* low, const char* high) {
    switch (rating) {
    case -1: return low;
    case 0: return "medium";
    case 1: return high;
    default: return "Invalid";
    }
}

using IntField = int gUnitDesc::*;
using RealField = double gUnitDesc::*;

// Returns a pointer to the member and not its value, so that GetStat can read through it and
// AddToStat can write. The variant keeps whole-number stats apart from real ones. A new UnitStat
// needs a case here, or it ends in the throw below.
std::variant<IntField, RealField> FieldOf(UnitStat stat) {
    switch (stat) {
    case UnitStat::HP: return &gUnitDesc::HP;
    case UnitStat::HPRegen: return &gUnitDesc::HPRegen;
    case UnitStat::CastleDamage: return &gUnitDesc::CastleDamage;
    case UnitStat::Speed: return &gUnitDesc::Speed;
    case UnitStat::ClimbSpeed: return &gUnitDesc::ClimbSpeed;
    case UnitStat::AttackDamage: return &gUnitDesc::AttackDamage;
    case UnitStat::AttackRadius: return &gUnitDesc::AttackRadius;
    case UnitStat::AttackCooldown: return &gUnitDesc::AttackCooldown;
    case UnitStat::KillReward: return &gUnitDesc::KillReward;
    case UnitStat::PhysicalVulnerability: return &gUnitDesc::PhysicalVulnerability;
    case UnitStat::PiercingVulnerability: return &gUnitDesc::PiercingVulnerability;
    case UnitStat::MagicVulnerability: return &gUnitDesc::MagicVulnerability;
    case UnitStat::SiegeVulnerability: return &gUnitDesc::SiegeVulnerability;
    case UnitStat::ProjectileSpeed: return &gUnitDesc::ProjectileSpeed;
    case UnitStat::ProjectileRotSpeed: return &gUnitDesc::ProjectileRotSpeed;
    }
    throw std::logic_error("Invalid unit stat");
}

}  // namespace

// Expects a single bit: a combination matches no entry and gives an empty name, and so does
// INSTANTKILL_BIT, which is left out on purpose. The view points into the constant table, so it
// stays valid.
std::string_view gUnitDesc::AbilityNameFromBitFlag(AbilitySet bit) {
    for (const auto& [name, abilityBit] : ABILITIES) {
        if (abilityBit == bit && bit != INSTANTKILL_BIT) return name;
    }
    return {};
}

// Sorts a damage factor into four steps, higher meaning better protected: 0 gives 3, 0.5 gives 2,
// 1 gives 1 and 1.5 gives 0. Exactly 0.9 and 1.1 still count as normal.
int gUnitDesc::VulnerabilityScale(double factor) {
    if (factor <= 0) return 3;
    if (factor < 0.9) return 2;
    return factor > 1.1 ? 0 : 1;
}

std::string gUnitDesc::GetHPRatingString(int rating) {
    return RatingString(rating, "weak", "strong");
}

std::string gUnitDesc::GetAttackRatingString(int rating) {
    return RatingString(rating, "weak", "powerful");
}

std::string gUnitDesc::GetSpeedRatingString(int rating) {
    return RatingString(rating, "slow", "fast");
}

bool gUnitDesc::IsSlowing() const {
    return _attackAilmentParam == UnitStat::Speed || _attackAilmentParam == UnitStat::ClimbSpeed;
}

gUnitDesc gUnitDesc::CheckXML(const pugi::xml_node& row) {
    return CheckRows<gUnitDesc>(row, TABLE);
}

// Run only for its checks; the descriptor that CheckRows builds is dropped. The range replaces
// those of the changeable columns.
void gUnitDesc::CheckChangesXML(const pugi::xml_node& changes, const Range& range) {
    CheckRows<gUnitDesc>(changes, TABLE, "", range);
}

void gUnitDesc::ReadFromXML(const pugi::xml_node& row) {
    ReadRows(row, *this, TABLE);
    // gUnit::InitUnit creates the projectile from this name, so a wrong one is reported here, with
    // the unit's name, and not first in battle.
    if (!ProjectileSprite.empty() && !Library::HasClip(ProjectileSprite)) {
        throw std::runtime_error("The projectile of " + Name + " is no clip: " + ProjectileSprite);
    }
}

void gUnitDesc::Copy(const gUnitDesc& other) {
    // The assignment below overwrites every member, so this object's own class name is put aside
    // and restored after it.
    std::string ownClassName = ClassName;
    *this = other;
    ClassName = std::move(ownClassName);
}

std::shared_ptr<gUnitDesc> gUnitDesc::NewCopy() const {
    // Starts from a fresh descriptor, and Copy leaves ClassName alone. The copy therefore has the
    // default class name and not this one's, while the stats are equal.
    auto copy = std::make_shared<gUnitDesc>();
    copy->Copy(*this);
    return copy;
}

double gUnitDesc::GetStat(UnitStat stat) const {
    // Whole-number and real stats both come back as double, so callers need not know which kind
    // they asked for.
    return std::visit([this](auto field) -> double { return this->*field; }, FieldOf(stat));
}

void gUnitDesc::AddToStat(UnitStat stat, double amount) {
    const auto field = FieldOf(stat);
    if (std::holds_alternative<IntField>(field)) {
        // A whole-number stat takes only a whole amount. Each call converts its own amount, so
        // fractions from several small calls do not add up.
        this->*std::get<IntField>(field) += ToInt(amount);
    } else {
        this->*std::get<RealField>(field) += amount;
    }
}

int gUnitDesc::ApplyVulnerability(int damage, AttackKind type) const {
    // Untyped damage is passed on unscaled. For typed damage, 20 with a factor of 1.5 becomes 30,
    // and with a factor of -0.2 it becomes 0.
    if (!IsTyped(type)) return damage;
    // Modifiers may push a factor below 0, which must not make a hit heal.
    return ToInt(damage * std::max(GetVulnerabilityAgainst(type), 0.0));
}

bool gUnitDesc::IsImmuneAgainst(const gUnitDesc& attacker) const {
    // The type test comes first, both because untyped attackers meet no immunity and because the
    // lookup would throw for them.
    return IsTyped(attacker.AttackType) && GetVulnerabilityAgainst(attacker.AttackType) <= 0;
}

double gUnitDesc::GetVulnerabilityAgainst(AttackKind type) const {
    switch (type) {
    case ATTACK_MELEE: return PhysicalVulnerability;
    case ATTACK_ARCHER: return PiercingVulnerability;
    case ATTACK_MAGIC: return MagicVulnerability;
    case ATTACK_SIEGE: return SiegeVulnerability;
    default: throw std::logic_error("Invalid attack type");
    }
}

bool gUnitDesc::IsMostVulnerableAgainst(AttackKind type) const {
    const double factor = GetVulnerabilityAgainst(type);
    // Each other factor must be strictly lower, so a tie gives false. With 1.5 for magic and 1 for
    // the rest, only magic passes; with 1.5 for both magic and siege, neither does.
    return std::ranges::all_of(ATTACK_TYPES, [&](const Named<AttackKind>& other) {
        return other.Value == type || GetVulnerabilityAgainst(other.Value) < factor;
    });
}

bool gUnitDesc::IsOnlyVulnerableAgainst(AttackKind type) const {
    // For example, factors of 0.5 for siege and 0 for the other three are true for siege. If all
    // four are 0, the first test makes it false for every kind.
    return GetVulnerabilityAgainst(type) > 0 &&
           std::ranges::all_of(ATTACK_TYPES, [&](const Named<AttackKind>& other) {
               return other.Value == type || GetVulnerabilityAgainst(other.Value) == 0;
           });
}

void gUnitDesc::PlayRandomAttackSound() const {
    if (AttackSounds.empty()) return;
    const double count = static_cast<double>(AttackSounds.size());
    // Taking 0.01 off keeps the index below the size even for a draw of 1. With 4 sounds, a draw
    // of 0.5 gives 1.995 and so index 1, and a draw of 1 gives 3.99 and index 3.
    const auto index = static_cast<std::size_t>(Random::Next() * (count - 0.01));
    SoundMgr::GetInstance().PlaySound(AttackSounds[index]);
}
