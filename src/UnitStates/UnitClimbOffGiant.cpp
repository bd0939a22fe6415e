/*
 * Slides a unit along its limb to the spot nearest the connector edge and moves it over to that
 * edge once the gap is small enough. Each Update first checks that the link still exists and the
 * unit still has its grip, then moves or swings, and last tests the gap. The test also runs while
 * the unit swings, so the limb's own motion can bring it across. SetPathEdge must have supplied a
 * helper edge before the first Update.
 */
#include "UnitStates/UnitClimbOffGiant.h"

#include "core/IGame.h"
#include "giants/gEdgeToGiant.h"
#include "krenn/kUtil.h"
#include "units/gUnit.h"
#include "world/gPathNode.h"

void UnitClimbOffGiant::OnEnd() {
    UnitState::OnEnd();
    Halt();
}

void UnitClimbOffGiant::Update() {
    BasicUpdate();
    if (Finished()) return;  // the unit lost its grip while swinging

    gUnit& unit = Unit();
    gPathEdge* connector = m_helperEdge->ConnectorEdge;
    if (m_helperEdge->IsCleared() || !connector || connector->IsCleared()) {
        Interrupt();
        return Finish();
    }
    if (!unit.HasGrip()) {
        unit.SendMessage(MSG_FALL);
        return;
    }

    const Vec2 position = unit.GetWorldPos();
    if (!GetChild()) {
        // A limb tilted too far stops the slide: the player's units get a swing child, which holds
        // back further movement while it lasts, and others fall.
        if (!unit.AdjustSwing_()) {
            MoveTowards(*connector);
            Animate();
        } else if (unit.GetParty() == PARTY_PLAYER) {
            SetChild(&m_swing);
        } else {
            unit.SendMessage(MSG_FALL);
            return;
        }
    }
    StepOffIfClose(*connector, position);
}

void UnitClimbOffGiant::MoveTowards(const gPathEdge& connector) {
    gUnit& unit = Unit();
    const Vec2 position = unit.GetWorldPos();
    // Two projections give the goal: the point of the connector nearest the unit, then the point
    // of the limb edge nearest to that. It is converted to the clip parent's coordinates, the ones
    // GetPosition is compared in below.
    const Vec2 onConnector = connector.GetClosestPoint(position.x, position.y);
    const Vec2 onLimb = unit.GetCurEdge()->GetClosestPoint(onConnector.x, onConnector.y);
    const Vec2 target = kUtil::ToLocal(*Movie().Parent(), IGame::GetLayer(LAYER_OBJECT), onLimb);
    if (unit.GetPosition().SqDistance(target) <= MOVEMENT_PRECISIONSQ) {
        Halt();
    } else {
        MoveTo(target, unit.GetUnitDesc().ClimbSpeed);
    }
}

// It slides down without moving a hand, and scrambles for a foothold once it is there.
void UnitClimbOffGiant::Animate() {
    gUnit& unit = Unit();
    if (!unit.GetVelocity().IsZero()) {
        unit.StopAnim();
    } else if (unit.GetCurrentAnim() == ANIM_CLIMB) {
        unit.StartAnim();
    } else {
        unit.PlayAnim(ANIM_CLIMB);
    }
}

void UnitClimbOffGiant::StepOffIfClose(gPathEdge& connector, Vec2 position) {
    gUnit& unit = Unit();
    // On a walk edge the feet must meet the line, so the test uses the ground point instead of the
    // clip's origin.
    if (connector.Type == EDGE_WALK) position.y += unit.GetGroundY();
    // Only the distance across the edge counts. With an axis of (0, 1) and a difference of (200,
    // 6), sideways is (0, 6), so the 200 along the edge doesn't matter.
    const Vec2 away = position - connector.Node1->GetWorldPosition();
    const Vec2 sideways{away.x * connector.PerpendicularAxis.x, away.y * connector.PerpendicularAxis.y};
    if (sideways.SqLength() > GROUND_WIDTH * GROUND_WIDTH) return;

    // The unit lets go of the limb before it joins the map edge, and is then set upright, as a
    // limb may have left it tilted.
    unit.DetachFromLimb();
    unit.AttachToPathEdge(&connector, position.x, position.y);
    Movie().SetRotation(0);
    Finish();
}
