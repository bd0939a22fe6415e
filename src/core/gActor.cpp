#include "core/gActor.h"

#include "core/IGame.h"

Vec2 gActor::GetWorldPos() const {
    // The scrolled layers share their coordinates, so the way up ends below whichever holds the clip. Going
    // round by the stage would mix the scroll and the camera's shake into every position.
    const Sprite* root = IGame::GetInstance();
    Vec2 position = m_movie->Position();
    for (const Sprite* parent = m_movie->Parent(); parent && parent->Parent() != root;
         parent = parent->Parent()) {
        position = parent->GetMatrix().Apply(position);
    }
    return position;
}

void gActor::MoveDir(double x, double y, double speed) {
    m_velocity = (Vec2{x, y} - GetPosition()).Normalized() * speed;
}

bool gActor::HavePassedPoint(double x, double y) const {
    const Vec2 at = GetPosition();
    return (m_velocity.x < 0 && at.x < x) || (m_velocity.x > 0 && at.x > x) ||
           (m_velocity.y < 0 && at.y < y) || (m_velocity.y > 0 && at.y > y);
}

void gActor::Update() {
    if (!m_movie) return;
    m_movie->SetPosition(GetPosition() + m_velocity);
    m_movie->Update(Time::fixedDeltaTime);
}

void gActor::Destroy() {
    if (m_bDestroyed) return;
    bDelete = m_bDestroyed = true;
    m_velocity = {};
    if (!m_movie) return;

    // Whoever still aims at this actor finds it where it was last seen.
    const Vec2 lastSeen = GetWorldPos();
    IGame::GetInstance()->RemoveFromSortList(*m_movie);
    m_movie->RemoveFromParent();
    m_movie->SetPosition(lastSeen);
    m_movie->stop();
}
