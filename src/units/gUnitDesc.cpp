#include "units/gUnitDesc.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "engine/SoundMgr.h"
#include "krenn/kUtil.h"
#include "platform/Numbers.h"
#include "platform/Random.h"
#include "platform/Xml.h"
#include "platform/display/Library.h"

namespace {

constexpr std::array ATTACK_TYPES = {ATTACK_MELEE, ATTACK_ARCHER, ATTACK_MAGIC, ATTACK_SIEGE};

constexpr std::pair<std::string_view, AbilityBit> ABILITIES[] = {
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

bool IsTyped(AttackKind type) {
    return std::ranges::find(ATTACK_TYPES, type) != ATTACK_TYPES.end();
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

std::vector<std::string> ListOrNothing(std::string_view text) {
    if (text.empty()) return {};
    const auto pieces = Split(text, ',');
    return {pieces.begin(), pieces.end()};
}

AbilitySet ReadAbilities(const std::string& names) {
    AbilitySet abilities = 0;
    for (const std::string_view name : Split(names, ',')) {
        for (const auto& [abilityName, bit] : ABILITIES) {
            if (abilityName == name) abilities |= bit;
        }
    }
    return abilities;
}

// An ailment reads "name,stat,fraction,seconds".
void SplitAilment(gUnitDesc& desc) {
    std::vector<std::string> parts = ListOrNothing(desc.AttackAilment);
    parts.resize(4);
    desc._attackAilmentName = parts[0];
    desc._attackAilmentParam = parts[1].empty() ? std::nullopt : std::optional(UnitStatFromName(parts[1]));
    desc._attackAilmentValue = ParseNumber(parts[2]).value_or(0);
    desc._attackAilmentDuration = ParseNumber(parts[3]).value_or(0);
}

}  // namespace

AttackKind gUnitDesc::AttakTypeNameToInt(std::string_view name) {
    if (name == "melee") return ATTACK_MELEE;
    if (name == "archer") return ATTACK_ARCHER;
    if (name == "magic") return ATTACK_MAGIC;
    if (name == "siege") return ATTACK_SIEGE;
    throw std::runtime_error("Invalid attack type");
}

std::string_view gUnitDesc::AbilityNameFromBitFlag(AbilitySet bit) {
    for (const auto& [name, abilityBit] : ABILITIES) {
        if (abilityBit == bit && bit != INSTANTKILL_BIT) return name;
    }
    return {};
}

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

void gUnitDesc::ReadFromXML(const pugi::xml_node& row) {
    const auto perStep = [&row](const char* name) { return kUtil::NumberAttribute(row, name) / FPS; };
    // A factor that is left out is 1, but one that is written empty is 0.
    const auto factor = [&row](const char* name) {
        return row.attribute(name) ? kUtil::NumberAttribute(row, name) : 1;
    };

    Name = kUtil::StringAttribute(row, "name");
    Level = kUtil::IntAttribute(row, "level");
    Sprite = kUtil::StringAttribute(row, "sprite");
    ClassName = kUtil::StringAttribute(row, "className");
    HP = kUtil::IntAttribute(row, "hp");
    HPRegen = perStep("hpRegen");
    CastleDamage = kUtil::IntAttribute(row, "castleDamage");
    Speed = perStep("speed");
    ClimbSpeed = perStep("climbSpeed");
    if (const auto type = kUtil::StringAttribute(row, "attackType"); !type.empty())
        AttackType = AttakTypeNameToInt(type);
    TravelMode = kUtil::StringAttribute(row, "travelMode") == "fly" ? TRAVEL_FLY : TRAVEL_GROUND;
    AttackDamage = kUtil::IntAttribute(row, "attackDamage");
    AttackRadius = kUtil::NumberAttribute(row, "attackRadius");
    AttackCooldown = kUtil::NumberAttribute(row, "attackCooldown");
    KillReward = kUtil::IntAttribute(row, "killReward");
    AttackAilment = kUtil::StringAttribute(row, "attackAilment");
    SplitAilment(*this);
    AttackSounds = ListOrNothing(kUtil::StringAttribute(row, "attackSounds"));
    EntranceSound = kUtil::StringAttribute(row, "entranceSound");
    PhysicalVulnerability = factor("physicalVulnerability");
    PiercingVulnerability = factor("piercingVulnerability");
    MagicVulnerability = factor("magicVulnerability");
    SiegeVulnerability = factor("siegeVulnerability");
    Abilities = ReadAbilities(kUtil::StringAttribute(row, "abilities"));
    ProjectileSprite = kUtil::StringAttribute(row, "projectileSprite");
    if (!ProjectileSprite.empty() && !Library::HasClip(ProjectileSprite)) {
        throw std::runtime_error("The projectile of " + Name + " is no clip: " + ProjectileSprite);
    }
    ProjectileSpeed = perStep("projectileSpeed");
    ProjectileRotSpeed = perStep("projectileRotSpeed");
    DisplayName = kUtil::StringAttribute(row, "displayName");
    Descriptions = kUtil::StringAttribute(row, "descriptions");
    HPRating = kUtil::IntAttribute(row, "HPRating");
    AttackRating = kUtil::IntAttribute(row, "AttackRating");
    SpeedRating = kUtil::IntAttribute(row, "SpeedRating");
}

void gUnitDesc::Copy(const gUnitDesc& other) {
    std::string ownClassName = ClassName;
    *this = other;
    ClassName = std::move(ownClassName);
}

std::shared_ptr<gUnitDesc> gUnitDesc::NewCopy() const {
    auto copy = std::make_shared<gUnitDesc>();
    copy->Copy(*this);
    return copy;
}

double gUnitDesc::GetStat(UnitStat stat) const {
    return std::visit([this](auto field) -> double { return this->*field; }, FieldOf(stat));
}

void gUnitDesc::AddToStat(UnitStat stat, double amount) {
    const auto field = FieldOf(stat);
    if (std::holds_alternative<IntField>(field)) {
        this->*std::get<IntField>(field) += ToInt(amount);
    } else {
        this->*std::get<RealField>(field) += amount;
    }
}

int gUnitDesc::ApplyVulnerability(int damage, AttackKind type) const {
    if (!IsTyped(type)) return damage;
    // Modifiers may push a factor below 0, which must not make a hit heal.
    return ToInt(damage * std::max(GetVulnerabilityAgainst(type), 0.0));
}

bool gUnitDesc::IsImmuneAgainst(const gUnitDesc& attacker) const {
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
    return std::ranges::all_of(ATTACK_TYPES, [&](AttackKind other) {
        return other == type || GetVulnerabilityAgainst(other) < factor;
    });
}

bool gUnitDesc::IsOnlyVulnerableAgainst(AttackKind type) const {
    return GetVulnerabilityAgainst(type) > 0 && std::ranges::all_of(ATTACK_TYPES, [&](AttackKind other) {
               return other == type || GetVulnerabilityAgainst(other) == 0;
           });
}

void gUnitDesc::PlayRandomAttackSound() const {
    if (AttackSounds.empty()) return;
    const double count = static_cast<double>(AttackSounds.size());
    const auto index = static_cast<std::size_t>(Random::Next() * (count - 0.01));
    SoundMgr::GetInstance().PlaySound(AttackSounds[index]);
}
