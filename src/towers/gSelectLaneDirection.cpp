/*
 * Points an arrow along the hero's current edge, to the side where the mouse is, and reports that
 * direction on a click. Aim runs again on each update, so the arrow follows the hero. Losing the
 * hero or destroying the state reports a cancel.
 */
#include "towers/gSelectLaneDirection.h"

#include <utility>

#include "core/IGame.h"
#include "core/gGame.h"
#include "krenn/kMath.h"
#include "towers/Overlays.h"
#include "units/gUnit.h"
#include "world/gPathNode.h"

void gSelectLaneDirection::InitSelectLaneDirection() {
    m_cursor = Overlays::Create("sprDirArrow");
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_cursor);
    Aim();
}

void gSelectLaneDirection::Update() {
    const gUnit* hero = IGame::Game()->GetHero();
    if (!hero || hero->IsDeadOrDeleted()) {
        Report(true);
    } else {
        Aim();
    }
}

// There must be a hero: Update checks for one, and at the start the caller has to see to it.
void gSelectLaneDirection::Aim() {
    const gUnit& hero = *IGame::Game()->GetHero();
    const gPathEdge* edge = hero.GetCurEdge();
    Vec2 lane;
    if (edge && !edge->IsCleared()) lane = edge->Node2->GetWorldPosition() - edge->Node1->GetWorldPosition();
    // A missing or cleared edge leaves a zero vector, which has no direction, so the x axis stands
    // in.
    lane = lane.IsZero() ? Vec2{1, 0} : lane.Normalized();

    const Vec2 toMouse = IGame::GetLayer(LAYER_FOREGROUND).MousePosition() - hero.GetWorldPos();
    // For a lane of (1, 0) and a mouse 30 to the left, the product is -30 and the arrow turns to
    // (-1, 0).
    m_direction = lane.Dot(toMouse) < 0 ? -lane : lane;
    m_cursor->SetPosition(hero.GetWorldPos());
    m_cursor->SetRotation(kMath::RadToDeg(m_direction.Angle()));
}

void gSelectLaneDirection::OnMouseUp(double /*x*/, double /*y*/) {
    Report(false);
}

void gSelectLaneDirection::Report(bool bCancelled) {
    bDelete = true;
    if (const auto callback = std::exchange(ResultCb, nullptr))
        callback(bCancelled, bCancelled ? Vec2{} : m_direction);
}

void gSelectLaneDirection::Destroy() {
    Report(true);
    m_cursor->RemoveFromParent();
}
