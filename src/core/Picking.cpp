/*
 * Finds the actors drawn at a stage point by walking a layer's children from front to back and
 * hit-testing those that pass a cheap check. PickActor chooses one of them, looking first at the
 * object layer, and at the background layer only if that gave nothing or a giant. IsDrawnAt uses
 * the same lists but asks only whether one actor is among them.
 */
#include "core/Picking.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gUtil.h"
#include "platform/Backwards.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"
#include "units/gUnit.h"

namespace {

// Nothing but a giant is drawn further from its origin than this.
constexpr double FIGURE_REACH = 100;

// Picking runs at every step, and this spares it the joints of nearly every figure on the field.
bool MayBeAt(const Sprite& object, Vec2 layerPoint) {
    const auto* clip = dynamic_cast<const Clip*>(&object);
    if (!object.visible || !clip || !clip->owner) return false;
    // Squared lengths spare a square root: an offset of (60, 80) gives 10000 and just passes.
    if (object.Position().SqDistance(layerPoint) <= FIGURE_REACH * FIGURE_REACH) return true;
    // Distance rules out only units that are no giants; owners of other kinds go on to the exact
    // test.
    auto* unit = clip->OwnerAs<gUnit>();
    return !unit || unit->AsGiant();
}

// From front to back. An actor comes once for each of its parts.
std::vector<gActor*> ActorsAt(int layerIndex, Vec2 stagePoint) {
    const Sprite& layer = IGame::GetLayer(layerIndex);
    const Vec2 layerPoint = layer.GlobalToLocal(stagePoint);
    std::vector<gActor*> actors;
    for (const auto& child : Backwards(layer.Children())) {
        Sprite* object = child->AsSprite();
        if (!object || !MayBeAt(*object, layerPoint)) continue;
        const std::vector<DisplayObject*> parts = object->ObjectsUnderPoint(stagePoint);
        for (DisplayObject* part : Backwards(parts)) {
            if (Clip* movie = gUtil::GetParentActorMovie(*part)) actors.push_back(movie->OwnerAs<gActor>());
        }
    }
    return actors;
}

bool IsTowerSpot(gActor* actor) {
    return dynamic_cast<gTowerSpot*>(actor) != nullptr;
}

bool IsGiant(gActor* actor) {
    auto* unit = dynamic_cast<gUnit*>(actor);
    return unit && unit->AsGiant();
}

gActor* CheckHoverObjects(const std::vector<gActor*>& actors) {
    gActor* giant = nullptr;
    for (gActor* actor : actors) {
        if (dynamic_cast<gTower*>(actor) || IsTowerSpot(actor)) return actor;
        const auto* unit = dynamic_cast<gUnit*>(actor);
        if (!unit || unit->IsEnvironment() || giant) continue;
        if (!IsGiant(actor)) return actor;
        // The first giant met is remembered while the search goes on behind it, and is returned
        // only if nothing else qualifies.
        giant = actor;
    }
    return giant;
}

}  // namespace

bool IsDrawnAt(const gActor& actor, Vec2 stagePoint) {
    for (const int layer : {LAYER_OBJECT, LAYER_BG}) {
        if (std::ranges::count(ActorsAt(layer, stagePoint), &actor) > 0) return true;
    }
    return false;
}

gActor* PickActor(Vec2 stagePoint) {
    gActor* picked = CheckHoverObjects(ActorsAt(LAYER_OBJECT, stagePoint));
    // A giant is provisional: a tower spot at the same point on the background layer takes its
    // place.
    if (picked && !IsGiant(picked)) return picked;

    const std::vector<gActor*> behind = ActorsAt(LAYER_BG, stagePoint);
    if (!picked) return CheckHoverObjects(behind);
    for (gActor* actor : Backwards(behind)) {
        if (IsTowerSpot(actor)) return actor;
    }
    return picked;
}
