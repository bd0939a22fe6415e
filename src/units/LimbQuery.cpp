#include "units/LimbQuery.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "giants/gLimb.h"
#include "krenn/kPhysics.h"
#include "world/BodyData.h"

namespace {

struct LimbCollector : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        gLimb* limb = BodyData::Of(*fixture->GetBody()).Limb;
        if (limb && !limb->_Owner->IsDeadOrDeleted()) Limbs.push_back(limb);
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
