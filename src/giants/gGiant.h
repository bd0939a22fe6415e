#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "giants/gGiantAttackDesc.h"
#include "units/gUnit.h"

class GiantClip;
class gLimb;
class gLimbNode;

// A unit so large that others climb on it, and that can be hurt only at its weak point. The clip on the
// battlefield never plays: each step its parts copy the pose of a hidden twin, the animation source, which
// lets the giant blend from any pose into the next move. Giants are not in the unit grid; they are found
// through their limbs' physics bodies.
class gGiant : public gUnit {
public:
    // Each giant walks in a slightly different lane, so that two of them never share a depth.
    static inline double OffsetCounter = -0.1;

    gGiant();
    ~gGiant() override;

    std::function<void()> UpdateCb;   // at the start of every update
    std::function<void()> DeathCb;    // within the blow that kills it
    std::function<void()> DestroyCb;  // once, before anything is torn down

    // May refuse an attack that an engagement would start.
    std::function<bool(gGiant& giant, const gGiantAttackDesc& attack)> AttackStartingCb;

    bool _bDeleteSoon = false;  // it has collapsed, and carries nobody any more

    // The clip must be a GiantClip. One that lacks a part is an error that names clip and part.
    void InitUnit(std::shared_ptr<const gUnitDesc> desc, std::shared_ptr<vrMovie> clip, double x, double y,
                  gTower* tower) override;
    gGiant* AsGiant() override { return this; }
    void SetPosition(double x, double y) override { m_movie->SetPosition(x, y); }
    void Update() override;
    void Destroy() override;

    // These act on the animation source.
    void PlayAnim(std::string_view label) override;
    void GotoAnim(std::string_view label) override;
    void StopAnim() override;
    void StartAnim() override;
    const std::string& GetCurrentAnim() const override;
    vrMovie* GetAnimSource() const { return m_animSource.get(); }
    void EnableSyncAnim(bool bEnable) { m_bSyncAnim = bEnable; }

    // How many of the clip's children, from the first, have a twin in the other instances.
    int GetNumParts() const { return m_numParts; }

    // From the coordinates of the visible clip, or of anything in it, to the world's.
    Matrix GetWorldMatrix(const DisplayObject& part) const;

    // The upright box of an area marker: centred on it, and as large however it is turned.
    Rect GetAreaBox(std::string_view area) const;

    bool IsOnOpenGround() const;

    // Its waypoints, also when it is no longer following them.
    const std::vector<gPathNode*>& GetRoute() const;

    gLimb* GetLimb(int index) const { return m_limbs.at(static_cast<std::size_t>(index)).get(); }
    int GetNumLimbs() const { return static_cast<int>(m_limbs.size()); }
    gLimb* GetLimbByName(std::string_view name) const;

    Vec2 GetWeakPoint() const { return m_weakPoint; }  // in the weak limb's coordinates
    gLimb* GetWeakLimb() const { return m_weakLimb; }
    gPathEdge* GetWeakPointEdge() const { return m_weakPointEdge; }
    Vec2 GetWorldWeakPoint() const;
    Vec2 GetProjectileTargetingPos() const override { return GetWorldWeakPoint(); }

    void AddAttackDesc(gGiantAttackDesc desc) { m_attackDescs.push_back(std::move(desc)); }
    const gGiantAttackDesc* GetAttackDesc(std::string_view name) const;

    // The first attack whose area holds the unit, or null.
    const gGiantAttackDesc* SelectAttack(const gUnit& unit) const;

    // Among the edges that can be reached, along their directions, from the first limb's first node.
    gPathEdge* FindClosestEdge(double x, double y) const;
    bool OwnsPathEdge(const gPathEdge* edge) const;

    // Cuts the giant off the path graph for good.
    void DisablePathLink();

private:
    void CreateLimbs(const GiantClip& clip);
    void ConnectLimbs(const GiantClip& clip);
    gLimbNode* FindNode(std::string_view fullName) const;
    void CreateAttacks(const GiantClip& clip);
    void FindWeakPoint(const GiantClip& clip);
    void CopyPose();

    std::vector<std::unique_ptr<gLimb>> m_limbs;
    gLimb* m_weakLimb = nullptr;
    Vec2 m_weakPoint;
    gPathEdge* m_weakPointEdge = nullptr;
    std::shared_ptr<vrMovie> m_animSource;
    bool m_bSyncAnim = true;
    int m_numParts = 0;
    double m_scaleX = 1;
    std::deque<gGiantAttackDesc> m_attackDescs;
};
