/*
 * Finds giants through the physics world by asking Box2D for the fixtures in a box and mapping
 * their bodies back to limbs. FindGiantNear builds on FindLimbsIn, then ranks the limbs by
 * distance.
 */
#include "units/LimbQuery.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "krenn/kPhysics.h"
#include "world/BodyData.h"

namespace {

constexpr double GIANT_SEARCH_SHARE = 0.8;  // of the attack radius

struct LimbCollector : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        gLimb* limb = BodyData::Of(*fixture->GetBody()).Limb;
        if (limb && !limb->m_Owner->IsDeadOrDeleted()) Limbs.push_back(limb);
        // Returning false would end the Box2D query at this fixture.
        return true;
    }

    std::vector<gLimb*> Limbs;
};

}  // namespace

std::vector<gLimb*> FindLimbsIn(const Rect& area) {
    const b2AABB box{ToB2(area.TopLeft() * GAME2PHY), ToB2(Vec2{area.Right(), area.Bottom()} * GAME2PHY)};
    LimbCollector collector;
    IGame::Game()->GetWorld()->QueryAABB(&collector, box);
    return std::move(collector.Limbs);
}

gGiant* FindGiantNear(Vec2 centre, double attackRadius, const std::function<bool(const gGiant&)>& accepts) {
    // An attack radius of 100 gives a square of side 160, reaching 80 each way.
    const double size = 2 * GIANT_SEARCH_SHARE * attackRadius;
    gGiant* closest = nullptr;
    double closestSq = LARGEST_REAL;
    for (const gLimb* limb : FindLimbsIn(Rect::Around(centre, size, size))) {
        const double distanceSq = centre.SqDistance(FromB2(limb->Body->GetPosition()) * PHY2GAME);
        // The callback is asked only about limbs nearer than the best so far.
        if (distanceSq < closestSq && (!accepts || accepts(*limb->m_Owner))) {
            closest = limb->m_Owner;
            closestSq = distanceSq;
        }
    }
    return closest;
}
