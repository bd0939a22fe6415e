#include "units/HitPointBar.h"

#include "core/IGame.h"
#include "platform/display/Library.h"

HitPointBar::HitPointBar(double length)
    : m_background(Library::Create("red_bar")), m_fill(Library::Create("green_bar")), m_length(length) {
    m_background->SetWidth(length);
    m_background->mouseEnabled = m_fill->mouseEnabled = false;
    SetFraction(1);
    BringToFront();
}

HitPointBar::~HitPointBar() {
    m_background->RemoveFromParent();
    m_fill->RemoveFromParent();
}

void HitPointBar::SetFraction(double fraction) {
    m_fill->scaleX = fraction * m_length / m_fill->LocalBounds().width;
}

void HitPointBar::CentreOn(Vec2 point) {
    m_background->SetPosition(point.x - m_length / 2, point.y);
    m_fill->SetPosition(m_background->Position());
}

void HitPointBar::Show(bool bVisible) {
    m_bShown = bVisible;
    UpdateVisibility();
}

void HitPointBar::Cover(bool bCovered) {
    m_bCovered = bCovered;
    UpdateVisibility();
}

void HitPointBar::UpdateVisibility() {
    m_background->visible = m_fill->visible = m_bShown && !m_bCovered;
}

void HitPointBar::BringToFront() {
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_background);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_fill);
}
