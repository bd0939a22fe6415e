#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "UnitStates/UnitRootState.h"
#include "core/gActor.h"
#include "platform/Rect.h"
#include "units/gUnitDesc.h"
#include "units/gUnitStatsModifier.h"
#include "world/Pathfinding/gPathfindingNode.h"

class HitPointBar;
class TextField;
class gEnvironmentUnit;
class gGiant;
class gLimb;
class gPathNode;
class gTower;
class gUnitAura;
class gUnitSkill;

// Every fighter on the battlefield. A unit has the shared descriptor of its type and a live copy that holds
// its hit points and its modified stats; it stands on one edge of the path graph, and a chain of states
// decides what it does. Its clip's origin is GetGroundY above its feet, and the art faces left. On a giant,
// the clip is a child of a limb's clip and its position is in the limb's coordinates.
class gUnit : public gActor {
public:
    using Callback = std::function<void(gUnit&)>;

    static constexpr double SWING_SPEED = 50.0 / FPS;  // degrees a step
    static constexpr int DAMAGE_THROW_IF_DEAD = 1;
    static constexpr int DAMAGE_HERO_DODGE_ON = 2;

    // The battle's hooks.
    static inline Callback fnUnitDeadCb;
    static inline Callback fnUnitReachedGoal;
    static inline Callback fnUnitDestroyed;

    // The think slot of the next unit. It runs on from battle to battle.
    static inline int _lastThinkFrame = 0;

    gUnit();
    ~gUnit() override;

    virtual void InitUnit(std::shared_ptr<const gUnitDesc> desc, std::shared_ptr<vrMovie> movie, double x,
                          double y, gTower* tower);
    // Switches a garrison unit to its tower's new level, with full hit points.
    void ReinitializeUnit(std::shared_ptr<const gUnitDesc> desc);
    void Destroy() override;
    void Update() override;
    void Think();
    // Called at the end of every think, this makes the unit think twice as often.
    void ShiftThinkFrame() { _thinkFrame = (_thinkFrame + MAX_FRAME_SWITCH / 2) % MAX_FRAME_SWITCH; }

    // ---- What it is

    const gUnitDesc& GetUnitDesc() const { return *m_unitDesc; }
    const gUnitDesc& GetCurUnitDesc() const { return *m_curUnitDesc; }
    gUnitDesc& GetCurUnitDesc() { return *m_curUnitDesc; }
    Party GetParty() const { return m_party; }
    void SetParty(Party party) { m_party = party; }

    virtual gGiant* AsGiant() { return nullptr; }
    virtual gEnvironmentUnit* AsEnvironment() { return nullptr; }
    bool IsEnvironment() const { return m_party == PARTY_ENVIRONMENT; }
    bool IsHero() const;
    bool IsMelee() const { return m_curUnitDesc->AttackType == ATTACK_MELEE; }
    bool IsSiege() const { return m_curUnitDesc->AttackType == ATTACK_SIEGE; }
    bool IsFlying() const { return m_curUnitDesc->TravelMode == TRAVEL_FLY; }
    // Such a unit never moves, and nothing can hurt it.
    bool IsRangedGarrison() const { return _tower && !IsMelee(); }

    int GetStateFlags() const { return m_stateFlags; }
    bool HasStateFlag(UnitStateBit bit) const { return (m_stateFlags & bit) != 0; }
    void SetStateFlags(int bits) { m_stateFlags |= bits; }
    void ClearStateFlags(int bits) { m_stateFlags &= ~bits; }

    // ---- Behaviour

    UnitRootState& GetRootState() const { return *m_rootState; }
    bool SendMessage(MessageId id, UnitMessage::Payload data = {}) {
        return m_rootState->SendMessage({id, std::move(data)});
    }
    template <class T>
    bool IsInState() const {
        return m_rootState->IsInState<T>();
    }
    // Thrown or falling, or still lying where that left it.
    bool IsAirborne() const;
    // Starts UnitFollowWaypoint.
    void FollowRoute(std::vector<gPathNode*> route, int startIndex = 0);
    void DeletePath() { m_path.reset(); }

    // ---- Animation

    virtual void PlayAnim(std::string_view label);
    virtual void GotoAnim(std::string_view label);
    virtual void StopAnim();
    virtual void StartAnim();
    virtual const std::string& GetCurrentAnim() const;
    // Neither restarts an animation that is already playing.
    void KeepPlaying(std::string_view label);
    void KeepWalking();
    // Stands still, on a ladder or on the ground.
    void ShowRestingPose();
    void FaceTowards(Vec2 worldPoint);

    // ---- Damage and death

    // Returns whether the unit is dead afterwards, or ignored the hit.
    virtual bool ApplyDamage(int damage, AttackKind type);
    void Kill() { ApplyDamage(m_curUnitDesc->HP, ATTACK_UNTYPED); }
    bool IsDead() const { return m_curUnitDesc && m_curUnitDesc->HP == 0; }
    bool IsDeadOrDeleted() const { return bDelete || IsDead(); }
    void ApplyAttackAilment(gUnit& target) const;
    // Asks to glide down to that height, if the unit is alive, has a parachute and is high enough.
    bool OpenParachute(double groundY);
    // Only the hero can dodge, by luck; a miss is shown if it does.
    bool TryDodge() const;
    // Throws the unit, or its body if it is dead.
    void Throw(const ThrowForce& push);

    struct AreaEffects {
        std::optional<ThrowForce> Throw = {};  // its x points away from the middle of the area
        int Flags = 0;
        std::function<void(gUnit&, bool bKilled)> HitUnitCb = {};
        std::function<bool(gUnit&)> filterCb = {};  // not asked about giants
    };

    // Hurts the units of those parties that stand in the area, in the open, and the giants whose weak point
    // is in it. Environment objects are set off in every grid cell that it touches.
    static void DamageArea(const Rect& area, int damage, PartyMask parties, AttackKind type);
    static void DamageArea(const Rect& area, int damage, PartyMask parties, AttackKind type,
                           const AreaEffects& effects);

    // ---- Attacking

    bool IsAttackReady() const { return m_attackCooldown <= 0; }
    // The live cooldown, but at least one step however many modifiers lower it.
    double GetAttackInterval() const;
    void StartAttackCooldown() { m_attackCooldown = GetAttackInterval(); }
    void Cooldown() { m_attackCooldown = 0; }
    // Only a garrison's blows and shots are typed.
    AttackKind GetHitType() const { return _tower ? m_curUnitDesc->AttackType : ATTACK_UNTYPED; }
    gUnit* GetAttackTarget() const;
    bool IsFightingOtherThan(const gUnit& unit) const;
    // Indoors only from the same room, and in the open only from the open. False without either edge.
    static bool CanReachRoom(const gPathEdge* from, const gPathEdge* target);
    // Has a target turn and fight if it is on foot and moving away from this unit.
    void HailIfLeaving(gUnit& target);

    void CreateProjectile(gUnit& target);
    DisplayObject* GetProjectile() const { return m_projectile.get(); }
    bool IsProjectileFlying() const;
    virtual Vec2 GetProjectileTargetingPos() const { return GetWorldPos(); }

    gUnit* FindClosestEnemyInTowerRange();
    gUnit* FindClosestEnemyOnGiant();
    gGiant* FindClosestGiant() const;

    // ---- Place

    using gActor::MoveDir;
    using gActor::SetPosition;
    void SetPosition(double x, double y) override;
    void MoveDir(double x, double y, double speed) override;
    void AttachToPathEdge(gPathEdge* edge, double x, double y);
    // Attaches the unit with its feet on a point of the edge, moved sideways into its lane.
    void StandOn(gPathEdge* edge, Vec2 point);
    // Also moves the clip behind the scenery, or back out, as the edge's room asks.
    void SetCurEdge(gPathEdge* edge);
    gPathEdge* GetCurEdge() const { return m_curEdge; }
    // On a limb, the edge that the giant walks on.
    gPathEdge* GetCurMapEdge() const;
    // False as well for an edge that was taken down.
    bool HasFooting() const;
    bool IsClimbing() const;
    bool IsOnWalkEdge() const;
    bool IsInGrid() const { return _gridX != -1; }
    double GetGroundY() const { return m_groundY; }
    Vec2 GetFeet() const { return GetWorldPos() + Vec2{0, m_groundY}; }
    Vec2 GetPointAboveHead() const { return GetWorldPos() - Vec2{0, m_movie->Height()}; }

    // Leaves the graph and keeps walking along the last edge, past that node of it.
    void WalkOffPast(const gPathNode* node);
    bool IsOffMap() const;

    bool IsClimbingGiant() const { return _bAttached; }
    // The limb that the current edge starts on, or null.
    gLimb* GetLimb() const;
    // Whether that limb is still there and lets itself be climbed.
    bool HasGrip() const;
    // Moves the clip into the limb's without changing how it looks.
    void HoldOnTo(gLimb& limb);
    void DetachFromLimb();
    // Degrees from upright in the world, whatever the clip hangs in.
    double GetTilt() const;
    // Turns a climber back upright; returns true, and does nothing, if it hangs too far over for that.
    bool AdjustSwing_();

    // ---- Modifiers, auras and skills. Each list is kept newest first.

    gUnitStatsModifier& AddStatsModifier(gUnitStatsModifier modifier);
    gUnitStatsModifier* GetStatsModifierByName(std::string_view name) const;
    void RemoveStatsModifier(gUnitStatsModifier& modifier);
    // Puts the modifier's sprite, if it has one, at the unit's feet.
    void PlaceEffect(const gUnitStatsModifier& modifier) const;
    gUnitAura& AddAura(std::unique_ptr<gUnitAura> aura);
    void RemoveAura(gUnitAura& aura);
    gUnitSkill& AddSkill(std::unique_ptr<gUnitSkill> skill);
    gUnitSkill* GetSkill(std::string_view name) const;
    gUnitSkill* GetFirstSkill() const { return m_skills.empty() ? nullptr : m_skills.front().get(); }
    const std::vector<std::unique_ptr<gUnitSkill>>& GetSkillList() const { return m_skills; }
    void RemoveSkill(gUnitSkill& skill);

    // ---- Labels

    double GetHPBarY() const { return m_hpBarY; }
    void ShowHPBar(bool bVisible);
    void ToggleDebugText();

    std::optional<Route> m_path;  // what is left of the way that it is on
    double _offset = 0;           // its lane, across the edge
    bool _bAttached = false;      // the clip is in a limb's clip
    int _gridX = -1;
    int _gridY = -1;
    gTower* _tower = nullptr;
    int _towerFloor = 0;
    int _thinkFrame = 0;
    // Smaller is nearer to the castle; NaN for a unit that follows no route.
    double m_distanceRating = std::numeric_limits<double>::quiet_NaN();

protected:
    // Reads the ground offset from the clip's marker, and removes the marker.
    void GetGroundMarker(Sprite& clip);
    void CreateHPBar();
    void DestroyHPBar();
    void ApplyVelocity();

    std::shared_ptr<const gUnitDesc> m_unitDesc;
    std::shared_ptr<gUnitDesc> m_curUnitDesc;
    std::unique_ptr<UnitRootState> m_rootState;
    gPathEdge* m_curEdge = nullptr;
    Party m_party = PARTY_NONE;
    double m_attackCooldown = 0;
    double m_groundY = 0;
    double m_hpBarY = 0;

private:
    void CarryAnimationOver(vrMovie& next, const gUnitDesc& nextDesc) const;
    void UpdateModifiers();
    void Regenerate();
    void RefreshHPBar();
    void UpdateDebugText();
    void UpdateGridCell();
    void UpdateDepth(Vec2 position);
    void HandOnDeath();

    Vec2 GetAimPoint(gUnit& target) const;
    void UpdateProjectile();
    void LandProjectile();
    void HideProjectile();

    std::vector<std::unique_ptr<gUnitStatsModifier>> m_statsModifiers;
    std::vector<std::unique_ptr<gUnitAura>> m_auraList;
    std::vector<std::unique_ptr<gUnitSkill>> m_skills;
    std::unique_ptr<HitPointBar> m_hpBar;
    std::shared_ptr<TextField> m_debugText;
    int m_stateFlags = 0;

    std::shared_ptr<DisplayObject> m_projectile;  // in flight while it has a parent
    gUnit* m_projTarget = nullptr;
    Vec2 m_projTargetPos;
    double m_projOffset = 0;  // degrees off the straight line, which gives a shot its arc
};
