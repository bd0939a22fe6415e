/*
 * Runs the clip once in the foreground layer and takes it out again, so having a parent is what
 * marks a cursor as running. Each update checks for the end first, and only then moves the clip
 * and clamps it.
 */
#include "towers/gGameCursor.h"

#include <algorithm>

#include "core/IGame.h"
#include "towers/Overlays.h"
#include "units/gUnit.h"

namespace {

Vec2 PointAbove(gUnit& unit) {
    const Vec2 point = Overlays::TargetPoint(unit);
    return unit.AsGiant() ? point : point - Vec2{0, unit.GetMovie()->Height()};
}

}  // namespace

void gGameCursor::Play(double x, double y) {
    m_position = {x, y};
    m_movie->SetPosition(m_position);
    m_movie->PlayFrom(1);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(m_movie);
    m_extents = m_movie->ParentBounds();
    // Taking off the position leaves the box relative to the origin: bounds from 80 for a clip at
    // x = 100 give -20.
    m_extents.x -= x;
    m_extents.y -= y;
}

void gGameCursor::PlayAtUnit(gUnit* unit) {
    m_unit = unit;
    const Vec2 point = PointAbove(*unit);
    Play(point.x, point.y);
}

void gGameCursor::Stop() {
    m_movie->RemoveFromParent();
    m_unit = nullptr;
}

void gGameCursor::Update() {
    gActor::Update();
    if (!m_movie->Parent()) return;
    if (m_movie->CurrentFrame() == m_movie->TotalFrames() || (m_unit && m_unit->bDelete)) {
        Stop();
        return;
    }
    if (m_unit) m_position = PointAbove(*m_unit);
    KeepInView();
}

void gGameCursor::KeepInView() {
    const Vec2 wanted = m_movie->Parent()->LocalToGlobal(m_position);
    // A left extent of -20 keeps the origin at x = 20 or more.
    const Vec2 shown{std::clamp(wanted.x, -m_extents.x, SCREEN_WIDTH - m_extents.Right()),
                     std::clamp(wanted.y, -m_extents.y, GAMESCREEN_HEIGHT - m_extents.Bottom())};
    m_movie->SetPosition(m_position + shown - wanted);
}
