#pragma once

#include <memory>

#include "krenn/vrState.h"

class gButton;
class gPathEdge;
class gUnit;

// The input state at the bottom of the stack, on top whenever nothing is being aimed. It passes clicks to
// towers and spots, selects units, takes the hero's orders and fires the hero's skill.
class gGameState : public vrState {
public:
    // The name of the state that picks the target of the hero's order.
    static constexpr const char* SELECT_HERO_TARGET_STATE = "SelectHeroTarget";

    void Initialize() override;
    void Destroy() override;
    void OnMouseDown(double x, double y) override;
    void OnMouseUp(double x, double y) override;

    void StartHeroMovementTargetingMode();
    void ActivateHeroSkill();
    void HeroSelectionChanged(bool bSelected);
    void NotifyGameStarted();
    void NotifyUnitDead(gUnit* unit);

private:
    void OnCommandTargetSelected(double x, double y, gPathEdge* edge);
    void OnStunBtnClick();
    void OnCancelBtn(gButton& button);
    void AbandonAiming();
    void CreateCancelBtn();
    void DestroyCancelBtn();

    std::shared_ptr<gButton> m_cancelBtn;
};
