/*
 * Plays a drawn stroke back as gusts. AddWindSegment queues pieces at the back, and Update moves
 * m_iCurSegment on by one piece per SEGMENT_TIME; the pieces up to it throw the enemies around
 * them until their Time runs out. Spent pieces leave at the front, and the index moves back with
 * them. Each piece starts the shared sound once, and RemoveOldestSegment stops it once, so pieces
 * must leave only that way.
 */
#include "towers/gWindSpell.h"

#include <algorithm>

#include "core/AchievementMgr.h"
#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "platform/Random.h"
#include "towers/Overlays.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gPathEdge.h"

namespace {

constexpr const char* WIND_SOUND = "wind";
constexpr std::array WindSprites = {"sprWind1", "sprWind2", "sprWind3"};

constexpr double HALF_WIDTH = 25;
constexpr double THROW_SPEED = 7;
constexpr double THROW_DAMPING = 0.95;

std::shared_ptr<DisplayObject> ShowGust(const gWindSegment& segment) {
    // For a draw from 0 to 1 the index stays within 0 to 2, even at exactly 1.
    const auto gust = Library::Create(WindSprites.at(static_cast<std::size_t>(Random::Next() * 2.9)));
    gust->SetRotation(kMath::RadToDeg((segment.Point2 - segment.Point1).Angle()));
    gust->SetPosition((segment.Point1 + segment.Point2) / 2);
    IGame::GetLayer(LAYER_FOREGROUND).AddChild(gust);
    return gust;
}

bool IsInTheWind(const gUnit& unit) {
    return unit.GetParty() == PARTY_ENEMY && !unit.HasStateFlag(UNITSTATE_INVISIBLE) &&
           !unit.HasStateFlag(UNITSTATE_INVINCIBLE) && unit.GetCurEdge() &&
           unit.GetCurEdge()->Room > ROOM_INSIDE;
}

}  // namespace

void gWindSpell::AddWindSegment(gWindSegment segment) {
    m_windSegments.push_back(std::move(segment));
    SoundMgr::GetInstance().PlayShared2(WIND_SOUND, 0, true);
}

void gWindSpell::Update() {
    if (!m_windSegments.empty()) UpdateSegments();
    if (m_windSegments.empty() && m_bFinished) bDelete = true;
}

void gWindSpell::UpdateSegments() {
    for (int i = m_iCurSegment; i >= 0; --i) {
        gWindSegment& segment = m_windSegments[static_cast<std::size_t>(i)];
        if (!segment.m_Sprite) segment.m_Sprite = ShowGust(segment);
        // A piece given 0.2 seconds throws until Time falls below 0 and keeps its picture until
        // -0.1.
        if (segment.Time >= 0) BlowUnits(segment.Point1, segment.Point2);
        segment.Time -= Time::fixedDeltaTime;
    }
    while (!m_windSegments.empty() && m_windSegments.front().Time <= -SPRITE_DURATION) RemoveOldestSegment();

    if (m_iCurSegment + 1 >= std::ssize(m_windSegments)) return;
    m_segmentTimer -= Time::fixedDeltaTime;
    if (m_segmentTimer <= 0) {
        m_segmentTimer = SEGMENT_TIME;
        ++m_iCurSegment;
    }
}

void gWindSpell::BlowUnits(Vec2 from, Vec2 to) {
    const Vec2 direction = (to - from).Normalized();
    const Vec2 across = direction.Perpendicular() * (2 * HALF_WIDTH);
    // The box is upright whatever the stroke's slant. A piece of (10, 0) gives 10 by 50, and one
    // of (6, 8) gives 46 by 38.
    const Rect box = Rect::Around((from + to) / 2, std::abs(to.x - from.x) + std::abs(across.x),
                                  std::abs(to.y - from.y) + std::abs(across.y));
    IGame::Game()->GetUnitMgr()->QueryAABB(box, [&](gUnit& unit) {
        if (!IsInTheWind(unit)) return;
        // A set, because overlapping pieces throw the same unit again and it should count once.
        // Bodies are thrown but not counted.
        if (!unit.IsDead()) m_unitsHit.insert(&unit);
        unit.Throw({direction * THROW_SPEED, THROW_DAMPING});
    });
}

void gWindSpell::RemoveOldestSegment() {
    SoundMgr::GetInstance().StopShared(WIND_SOUND);
    // A piece that was never reached has no picture yet.
    if (const auto& gust = m_windSegments.front().m_Sprite) gust->RemoveFromParent();
    m_windSegments.pop_front();
    // The rest have moved up by one place, so the index follows; it stays at 0 when the queue is
    // empty.
    m_iCurSegment = std::max(m_iCurSegment - 1, 0);
}

void gWindSpell::End() {
    m_bFinished = true;
    const int blown = static_cast<int>(m_unitsHit.size());
    if (QuickZemb::bOnZemb) QuickZemb::UnitsBlownByWind += blown;
    IGame::Game()->GetAchievementMgr()->IncrementCounter(ACV_UPUPAWAY, blown);
}

void gWindSpell::Destroy() {
    while (!m_windSegments.empty()) RemoveOldestSegment();
    m_unitsHit.clear();
    gSpell::Destroy();
}
