/*
 * Keeps a circle on the pointer from Initialize until Destroy, and turns a click into one report
 * of its centre. SetRadius needs the circle that Initialize creates.
 */
#include "towers/gSelectTargetArea.h"

#include <utility>

#include "core/IGame.h"
#include "towers/Overlays.h"

void gSelectTargetArea::Initialize() {
    m_circle = Overlays::Create("sprTargetCircle");
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_circle);
    Update();
}

void gSelectTargetArea::SetRadius(double radius) {
    m_circle->SetWidth(2 * radius);
    m_circle->SetHeight(2 * radius);
}

void gSelectTargetArea::Update() {
    m_circle->SetPosition(IGame::GetLayer(LAYER_FOREGROUND).MousePosition());
}

void gSelectTargetArea::OnMouseUp(double /*x*/, double /*y*/) {
    bDelete = true;
    const Vec2 centre = IGame::GetLayer(LAYER_FOREGROUND).MousePosition();
    // Moved out before the call, so it runs at most once and the function stays alive even if the
    // callback clears SelectedCb.
    if (const auto callback = std::exchange(SelectedCb, nullptr)) callback(centre.x, centre.y);
}

void gSelectTargetArea::Destroy() {
    SelectedCb = nullptr;
    m_circle->RemoveFromParent();
}
