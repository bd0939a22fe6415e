/*
 * Swaps the owner for a clone of a random unit type and swaps it back when the clone has fallen.
 * Imitate hides and locks the owner and spawns the clone; Update first counts down a short hold on
 * the clone, then watches for its end. A non-null m_cloneUnit marks the whole time of the
 * disguise, and the countdown tells the hold from the walk.
 */
#include "units/gImitateSkill.h"

#include <stdexcept>

#include "UnitStates/UnitFollowWaypoint.h"
#include "core/Emitters.h"
#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "platform/Random.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"

namespace {

constexpr double CLONE_HOLD_SECONDS = 0.5;

bool CanBeImitated(const std::string& type) {
    const auto desc = gDataBank::GetInstance().GetUnitDesc(type, 0);
    return desc && desc->ClassName == gUnitDesc::UNIT_CLASS && desc->TravelMode != TRAVEL_FLY &&
           type != "Doppleganger" && type != "Necromancer";
}

std::size_t RandomIndexBelow(std::size_t count) {
    // The cast rounds down: a count of 4 and a draw of 0.6 give 2.4 and so index 2. A count of 0
    // gives 0.
    return static_cast<std::size_t>(Random::Next() * static_cast<double>(count));
}

// Stands `unit` on the edge with its feet where those of `other` are.
void TakePlaceOf(gUnit& unit, const gUnit& other, gPathEdge* edge) {
    const Vec2 feet = other.GetFeet();
    // Units differ in how far their feet are from their position. Feet at y 200 and a ground
    // offset of 30 put the position at 170.
    unit.AttachToPathEdge(edge, feet.x, feet.y - unit.GetGroundY());
}

}  // namespace

void gImitateSkill::Activate() {
    gUnitSkill::Activate();
    ShowTransformation();
    Perform([this] { Imitate(); });
}

void gImitateSkill::Update() {
    // The base update is left out for as long as the clone exists.
    if (!m_cloneUnit) return gUnitSkill::Update();

    if (m_unitActivateTimer > 0) {
        m_unitActivateTimer -= Time::fixedDeltaTime;
        if (m_unitActivateTimer > 0) return;
        m_cloneUnit->ClearStateFlags(UNITSTATE_INVINCIBLE);
        // Ends the lock and the invincibility that Imitate gave the clone.
        m_cloneUnit->SendMessage(MSG_UNLOCKUNIT);
    } else if (m_cloneUnit->bDelete || (m_cloneUnit->IsDead() && !m_cloneUnit->IsAirborne())) {
        // A clone killed while walking off the map leaves no ground to reappear on.
        if (m_cloneUnit->bDelete || !m_cloneUnit->GetCurMapEdge()) {
            m_owner->bDelete = true;
        } else {
            Reappear();
        }
        // Dropped in both cases, so that later updates do not touch a unit that is on its way out.
        m_cloneUnit = nullptr;
    }
}

std::string gImitateSkill::GetRandomUnitName() {
    const std::vector<gWaveDesc>& waves = IGame::Game()->GetLevelDesc()->WaveDescs;
    const int started = IGame::Game()->GetEnemyMgr()->GetCurWaveNum();
    // During wave 5 the first four waves are candidates. At the very start the first wave is used,
    // and a level without waves leaves none.
    const auto numCandidates = std::min(static_cast<std::size_t>(std::max(started - 1, 1)), waves.size());

    const std::size_t firstWave = RandomIndexBelow(numCandidates);
    // The search starts at a random wave and wraps round, so every candidate gets a turn before it
    // gives up. Four candidates and a start at 2 are tried as 2, 3, 0, 1. The groups within a wave
    // are walked the same way.
    for (std::size_t w = 0; w < numCandidates; ++w) {
        const std::vector<gWaveGroup>& groups = waves[(firstWave + w) % numCandidates].WaveGroups;
        if (groups.empty()) continue;
        const std::size_t firstGroup = RandomIndexBelow(groups.size() - 1);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::string& type = groups[(firstGroup + g) % groups.size()].UnitType;
            if (CanBeImitated(type)) return type;
        }
    }
    return {};
}

void gImitateSkill::Imitate() {
    if (m_cloneUnit) throw std::logic_error("Clone exists");
    const auto* follow = m_owner->GetRootState().GetChildByType<UnitFollowWaypoint>();
    const std::string type = GetRandomUnitName();
    // These checks come before anything is changed, so a failed attempt leaves the owner visible
    // and unlocked.
    if (type.empty() || !follow || !m_owner->HasFooting() || m_owner->IsClimbingGiant()) return;

    SetOwnerHidden(true);
    m_owner->SendMessage(MSG_LOCKUNIT);

    const auto desc = gDataBank::GetInstance().GetUnitDesc(type, 0);
    gUnit& clone = IGame::Game()->GetUnitMgr()->Spawn(desc, m_owner->GetPosition(), m_owner->GetParty());
    clone._offset = m_owner->_offset;
    gDataBank::InitializeAbilityClasses(&clone, desc->Abilities);
    TakePlaceOf(clone, *m_owner, m_owner->GetCurEdge());
    // The clone takes over the owner's route, and Reappear carries its progress back to the owner.
    clone.FollowRoute(follow->GetWaypoint(), follow->GetCurWaypointNodeIndex() + 1);
    clone.GetMovie()->scaleX = m_owner->GetMovie()->scaleX;
    clone.SetStateFlags(UNITSTATE_INVINCIBLE);
    clone.SendMessage(MSG_LOCKUNIT);

    m_cloneUnit = &clone;
    m_unitActivateTimer = CLONE_HOLD_SECONDS;
}

void gImitateSkill::Reappear() {
    SetOwnerHidden(false);
    if (auto* follow = m_owner->GetRootState().GetChildByType<UnitFollowWaypoint>()) {
        const auto& cloneFollow = m_cloneUnit->GetRootState().GetState<UnitFollowWaypoint>();
        follow->SetWaypointStart(cloneFollow.GetCurWaypointNodeIndex() + 1);
    }
    // The feet are matched while m_cloneUnit is still set; Update clears it after this returns.
    TakePlaceOf(*m_owner, *m_cloneUnit, m_cloneUnit->GetCurMapEdge());
    m_owner->SendMessage(MSG_UNLOCKUNIT);
    StartCooldown();
    // Shown after the move, so that the smoke rises where the owner now stands.
    ShowTransformation();
}

void gImitateSkill::SetOwnerHidden(bool bHidden) {
    m_owner->GetMovie()->visible = !bHidden;
    m_owner->ShowHPBar(!bHidden);
    if (bHidden) {
        m_owner->SetStateFlags(UNITSTATE_INVINCIBLE | UNITSTATE_INVISIBLE);
    } else {
        m_owner->ClearStateFlags(UNITSTATE_INVINCIBLE | UNITSTATE_INVISIBLE);
    }
}

void gImitateSkill::ShowTransformation() const {
    const gPathEdge* edge = m_owner->GetCurEdge();
    // The smoke depends on the room of the edge, but the sound plays either way.
    if (edge && edge->Room > ROOM_INSIDE) {
        StartEmitter("DopplegangerSmoke", m_owner->GetWorldPos(), 0, LAYER_FOREGROUND);
    }
    SoundMgr::GetInstance().PlaySound("transform");
}
