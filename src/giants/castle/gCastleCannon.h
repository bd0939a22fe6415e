#pragma once

#include <memory>

#include "platform/Vec2.h"

class DisplayObject;
class gUnit;

// Works one of the flying castle's guns, which is an enemy unit that does nothing by itself. On an order it
// plays the unit's attack and lobs a ball at the spot where the target stood. The ball bursts there, or in
// mid-air if the gun is destroyed first.
class gCastleCannon {
public:
    void InitCannon(gUnit& unit) { m_unit = &unit; }
    void Update();
    void Destroy();

    bool IsReadyToFire() const { return !m_projectile; }
    // Not before its last ball has come down.
    bool IsDead() const;

    // An error while a ball is in flight.
    void AttackUnit(const gUnit& target);

private:
    void FollowAttack();
    void Fire();
    void UpdateProjectile();
    void RemoveProjectile();

    gUnit* m_unit = nullptr;
    Vec2 m_tgtPos;

    // The ball moves evenly along the line from muzzle to target, and is drawn at a height above it.
    std::shared_ptr<DisplayObject> m_projectile;
    int m_projDamage = 0;
    Vec2 m_projLinearPos;
    Vec2 m_projVel;
    double m_projTimer = 0;
    double m_projY = 0;
    double m_projVelY = 0;  // pixels a second, upward
};
