/*
 * Keeps two sprites lined up as one bar: a background of full length and a fill that is rescaled
 * as the fraction changes. Show and Cover each set one flag, and the two flags together decide the
 * visibility that both sprites share.
 */
#include "units/HitPointBar.h"

#include "core/IGame.h"
#include "platform/display/Library.h"

HitPointBar::HitPointBar(double length)
    : m_hpBG(Library::Create("red_bar")), m_fill(Library::Create("green_bar")), m_length(length) {
    m_hpBG->SetWidth(length);
    m_hpBG->mouseEnabled = m_fill->mouseEnabled = false;
    SetFraction(1);
    BringToFront();
}

HitPointBar::~HitPointBar() {
    m_hpBG->RemoveFromParent();
    m_fill->RemoveFromParent();
}

void HitPointBar::SetFraction(double fraction) {
    // With a length of 40 and artwork 80 wide, a fraction of 0.5 gives a scale of 0.25.
    m_fill->scaleX = fraction * m_length / m_fill->LocalBounds().width;
}

void HitPointBar::CentreOn(Vec2 point) {
    m_hpBG->SetPosition(point.x - m_length / 2, point.y);
    m_fill->SetPosition(m_hpBG->Position());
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
    m_hpBG->visible = m_fill->visible = m_bShown && !m_bCovered;
}

void HitPointBar::BringToFront() {
    // The background goes in first so that the fill is drawn over it.
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_hpBG);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_fill);
}
