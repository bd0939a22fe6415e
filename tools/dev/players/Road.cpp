/*
 * Lays marks 10 pixels apart along the route through a list of waypoints, so that an index stands
 * for the distance walked. The other methods build on that: they find a unit's mark, move it on by
 * time, and add up how much of the remaining road a tower reaches. These sums are kept, since the
 * marks never change after construction.
 */
#include "dev/players/Road.h"

#include "core/gGame.h"
#include "dev/players/Sight.h"
#include "platform/Numbers.h"
#include "platform/Rect.h"
#include "towers/gTowerDesc.h"
#include "units/gUnitDesc.h"
#include "world/gMap.h"
#include "world/gPathMgr.h"
#include "world/gPathNode.h"

namespace {

// These are judged by eye, as a person would.
constexpr double STORY_HEIGHT = 25;
constexpr Vec2 GIANT_SIZE{140, 150};
constexpr double GIANT_RANGE_SHARE = 0.8;
constexpr double LADDER_SLOWNESS = 1.5;
constexpr double SWORD_REACH_Y = 50;

// Shooters aim from the height of their story, while swordsmen fight at the tower's foot and only
// near its level. A giant is hit anywhere on its body, so the test is made against a box and not a
// point.
bool Reaches(Vec2 foot, int story, const gTowerDesc& tower, const Road::Mark& mark, bool bGiant) {
    const int room = mark.Edge->Room;
    const bool bMelee = tower.Name == TOWER_SWORDSMAN;
    if (room <= (bGiant && !bMelee ? ROOM_INSIDE : ROOM_WATER)) return false;
    if (bMelee && std::abs(mark.Position.y - foot.y) > SWORD_REACH_Y) return false;

    const Vec2 centre = foot - Vec2{0, bMelee ? 0 : story * STORY_HEIGHT};
    if (!bGiant) return centre.Distance(mark.Position) <= tower.AttackRadius;
    // A mark lies at the feet, so the centre of the body is half its height above.
    const Rect body = Rect::Around(mark.Position - Vec2{0, GIANT_SIZE.y / 2}, GIANT_SIZE.x, GIANT_SIZE.y);
    return body.Inflated(GIANT_RANGE_SHARE * tower.AttackRadius).Contains(centre);
}

}  // namespace

Road::Road(const std::vector<gPathNode*>& waypoints) {
    double along = 0;
    for (std::size_t next = 1; next < waypoints.size(); ++next) {
        const Route route = Sight::Game().GetPathMgr()->FindPathToNode(waypoints[next - 1], waypoints[next],
                                                                       EDGEBIT_WALK | EDGEBIT_CLIMB);
        for (std::size_t step = 1; step < route.size(); ++step) {
            const Vec2 from = route[step - 1].Node->Position;
            Vec2 direction = route[step].Node->Position - from;
            const double length = direction.Normalize();
            for (; along < length; along += SPACING)
                m_marks.push_back({from + direction * along, route[step].Edge, static_cast<int>(next)});
            // The remainder carries over the bend to keep the spacing even. An edge of 25 pixels
            // gets marks at 0, 10 and 20, and the next edge starts at 5.
            along -= length;
        }
    }
}

std::size_t Road::FindMark(Vec2 position, int waypoint) const {
    // The last mark is the answer if no mark belongs to a nearby waypoint. The road must not be
    // empty, or this wraps round.
    std::size_t nearest = m_marks.size() - 1;
    double nearestSq = LARGEST_REAL;
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        const double distanceSq = m_marks[i].Position.SqDistance(position);
        // Where the road passes close to itself, this keeps a unit from being placed on the wrong
        // stretch.
        if (std::abs(m_marks[i].Waypoint - waypoint) <= 1 && distanceSq < nearestSq) {
            nearest = i;
            nearestSq = distanceSq;
        }
    }
    return nearest;
}

std::size_t Road::MarkAfter(std::size_t mark, const gUnitDesc& walker, double seconds) const {
    for (double steps = seconds * FPS; mark + 1 < m_marks.size(); ++mark) {
        // Speed is in pixels a frame: at 2, a mark takes 5 frames, or 7.5 on a ladder.
        steps -= SPACING / walker.Speed * (m_marks[mark].Edge->Type == EDGE_CLIMB ? LADDER_SLOWNESS : 1);
        if (steps < 0) break;
    }
    return mark;
}

const Road::Cover& Road::GetCover(Vec2 towerFoot, const gTowerDesc& tower, bool bGiant) const {
    // A new key yields an empty cover. A filled one has at least one row, so emptiness shows that
    // the work is still to be done.
    Cover& cover = m_covers[{towerFoot.x, towerFoot.y, &tower, bGiant}];
    if (!cover.empty()) return cover;

    // The extra row of zeros lets the sum start at the last mark, and gives a road without marks a
    // valid row 0.
    cover.resize(m_marks.size() + 1);
    for (std::size_t i = m_marks.size(); i-- > 0;) {
        const double length = SPACING * (m_marks[i].Edge->Type == EDGE_CLIMB ? LADDER_SLOWNESS : 1);
        for (std::size_t story = 0; story < MAX_TOWER_STORY; ++story) {
            const bool bReached = Reaches(towerFoot, static_cast<int>(story), tower, m_marks[i], bGiant);
            // Summed from the end backwards: if a story reaches the first and third of three level
            // marks, the rows read 20, 10, 10 and 0.
            cover[i][story] = cover[i + 1][story] + (bReached ? length : 0);
        }
    }
    return cover;
}
