// Which skill class serves which ability.

#include "core/gDataBank.h"
#include "units/gBlazingShotSkill.h"
#include "units/gEarthSlamSkill.h"
#include "units/gImitateSkill.h"
#include "units/gPathBlasterSkill.h"
#include "units/gStunSkill.h"
#include "units/gSummonSkeletonSkill.h"
#include "units/gTeleportSkill.h"
#include "units/gUnit.h"
#include "units/gUnitDesc.h"

namespace {

// Null for the passive abilities, which act through the unit itself.
std::unique_ptr<gUnitSkill> MakeSkill(AbilitySet bit) {
    // Expects one bit or none; zero and a combination of bits both end in the default.
    switch (bit) {
    case STUN_BIT: return std::make_unique<gStunSkill>();
    case TELEPORT_BIT: return std::make_unique<gTeleportSkill>();
    case SUMMONSKELETON_BIT: return std::make_unique<gSummonSkeletonSkill>();
    case IMITATE_BIT: return std::make_unique<gImitateSkill>();
    case EARTHSLAM_BIT: return std::make_unique<gEarthSlamSkill>();
    case PATHBLASTER_BIT: return std::make_unique<gPathBlasterSkill>();
    case BLAZINGSHOT_BIT: return std::make_unique<gBlazingShotSkill>();
    default: return nullptr;
    }
}

}  // namespace

void gDataBank::InitializeAbilityClasses(gUnit* unit, AbilitySet abilities, int level,
                                         std::vector<gUnitSkill*>* collected) {
    for (int position = 0; position < NUM_ABILITIES; ++position) {
        // Isolates one ability per pass, or gives zero if the unit lacks it. With abilities 0b101,
        // positions 0, 1 and 2 give 1, 0 and 4, and the zero makes no skill.
        const AbilitySet bit = abilities & (AbilitySet{1} << position);
        auto skill = MakeSkill(bit);
        if (!skill) continue;

        const std::string name(gUnitDesc::AbilityNameFromBitFlag(bit));
        // The level should have a row under this ability's name. AddSkills writes teleport at
        // level 0 only, for instance, so a lookup at level 1 finds null unless someone has added
        // that row.
        skill->Initialize(*unit, GetInstance().GetSkillDesc(name, level));
        gUnitSkill& added = unit->AddSkill(std::move(skill));
        // These pointers do not own the skills, and the list is appended to, not cleared first.
        if (collected) collected->push_back(&added);
    }
}
