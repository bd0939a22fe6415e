/*
 * Moves and shrinks a marker until its time is up, then sets bDelete. The target is worked out
 * anew from the world point at each step, so the marker keeps heading for the entry while the view
 * scrolls.
 */
#include "world/gNewWaveIndicator.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "platform/display/Library.h"

void gNewWaveIndicator::InitWaveIndicator(Vec2 entry) {
    m_wavePos = entry;
    Initialize(Library::Create<vrMovie>("mcNewWaveIndicator"));
    SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    m_movie->mouseEnabled = m_movie->mouseChildren = false;
    IGame::GetLayer(LAYER_GUI).AddChild(m_movie);
}

void gNewWaveIndicator::Update() {
    m_timer -= Time::fixedDeltaTime;
    if (m_timer <= 0) {
        bDelete = true;
        return;
    }
    const Vec2 entry = IGame::Game()->WorldToGlobalPoint(m_wavePos);
    const Vec2 target{std::clamp<double>(entry.x, 0, SCREEN_WIDTH),
                      std::clamp<double>(entry.y, 0, SCREEN_HEIGHT)};
    // Each step covers an equal share of what is left: a quarter with four steps to go, then a
    // third. The minimum of 1 prevents overshooting.
    const double stepsLeft = std::max(m_timer * FPS, 1.0);
    m_movie->SetPosition(GetPosition() + (target - GetPosition()) / stepsLeft);
    m_movie->SetScale(m_timer / DURATION);
}
