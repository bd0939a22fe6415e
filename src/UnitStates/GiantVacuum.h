#pragma once

#include <memory>
#include <vector>

#include "UnitStates/GiantInterpolatePose.h"
#include "platform/Rect.h"

class DisplayObject;
struct vrEmitter;

// The mammoth draws every soldier in an area into its trunk, and then blows them out one by one. The state
// takes over from the attack that began the move, keeps pace with the clip's labels and blends back into the
// walk itself. Whoever is still held when it ends is dropped. Get it from the root state, and make it the
// child of the waypoint state.
class GiantVacuum final : public UnitState {
public:
    using UnitState::UnitState;

    // The area is in world coordinates; the tip's x axis is the direction of the blow.
    void InitVacuum(const Rect& area, const DisplayObject& tip);

    void OnBegin() override;
    void OnEnd() override;
    void Update() override;
    void OnChildFinished(AIState* child) override;

private:
    enum class Phase { Suck, WaitForBlow, Blow, WaitForEnd, BlendBack };

    void CatchUnits();
    void Suck();
    void StartBlowing();
    void Blow();
    void ThrowFirstUnit();
    void DropDeletedUnits();
    Vec2 TipPosition() const;
    Vec2 TipDirection() const;

    Rect m_area;
    const DisplayObject* m_suctionTip = nullptr;
    Phase m_state = Phase::Suck;
    double m_suckDuration = 0;
    double m_blowDuration = 0;
    double m_unitsBlownPerSec = 0;  // in fact the seconds from one blow to the next
    double m_timer = 0;
    std::shared_ptr<vrEmitter> m_emitter;
    GiantInterpolatePose m_interpolate{Unit()};
    std::vector<gUnit*> m_units;
};
