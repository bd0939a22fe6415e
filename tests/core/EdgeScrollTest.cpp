// A pointer that rests by an edge of the view scrolls the field, and a pointer that rests on a tower or a
// spot there long enough for a click finds it still under it.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Picking.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/Stage.h"
#include "towers/RoomInView.h"
#include "towers/gGameState.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"
#include "world/gMap.h"

namespace {

// A slow player's click: the pointer comes to rest, and the button goes down and up. A player who stops to
// think lets it go only after the pointer has rested long enough to scroll, and a tower or a spot pressed
// holds the view all the same.
constexpr double REST_SECONDS = 0.4;
constexpr double THINKING_SECONDS = 0.55;
constexpr double HOLD_SECONDS = 0.15;

class EdgeScrollTest : public RoomInView {
protected:
    // Where a player would click on what the view shows of the actor: as near its middle as it is drawn,
    // in the field's view and clear of the HUD and of anything else over it.
    static std::optional<Vec2> PointOn(const gActor& actor) {
        constexpr double STEP = 4;
        const Rect bounds = actor.GetMovie()->StageBounds();
        const Vec2 start{std::max(bounds.x, 0.0), std::max(bounds.y, 0.0)};
        const Vec2 end{std::min(bounds.Right(), VIEW.Right()), std::min(bounds.Bottom(), VIEW.Bottom())};
        const Vec2 middle = (start + end) / 2;
        std::optional<Vec2> best;
        for (double y = start.y + STEP / 2; y < end.y; y += STEP) {
            for (double x = start.x + STEP / 2; x < end.x; x += STEP) {
                const Vec2 point{x, y};
                if (PickActor(point) != &actor || IsUnderPanel(point) || !IsOnTop(actor, point)) continue;
                if (!best || point.SqDistance(middle) < best->SqDistance(middle)) best = point;
            }
        }
        return best;
    }

    // Nothing lies over the actor's drawing there: no button, menu or notice.
    static bool IsOnTop(const gActor& actor, Vec2 point) {
        for (const DisplayObject* object = &Stage::Get().MouseTargetAt(point); object;
             object = object->Parent()) {
            if (object == actor.GetMovie()) return true;
        }
        return false;
    }

    static bool IsUnderPanel(Vec2 point) {
        const std::vector<Rect> panels = Panels();
        return std::ranges::any_of(panels, [point](const Rect& panel) { return panel.Touches(point); });
    }

    // Rests the pointer there, then clicks. Returns what the press came down on: a unit may walk in front.
    gActor* RestAndClick(Vec2 point, double seconds) {
        Stage::Get().MouseMove(point);
        StepSeconds(seconds);
        gActor* pressed = Game().GetActorUnderMouse();
        Stage::Get().MouseDown();
        StepSeconds(HOLD_SECONDS);
        Stage::Get().MouseUp();
        return pressed;
    }

    // Closes any menu, ends an order that a click on the hero began, and brings the pointer back to the
    // middle of the field, clear of every edge.
    void Settle(Vec2 scroll) {
        Game().SetContextMenu(nullptr);
        while (Game().GetStateMgr()->GetCurState() != Game().GetGameState()) Game().GetStateMgr()->PopState();
        Game().SelectUnit(nullptr);
        Stage::Get().MouseMove({SCREEN_HWIDTH, GAMESCREEN_HEIGHT / 2});
        Step(6);
        ScrollTo(scroll);
    }

    static gActor& ClickedOn(gTowerSpot& spot) {
        return spot.GetTower() ? static_cast<gActor&>(*spot.GetTower()) : spot;
    }
};

// Each spot and tower of every level, shown at each edge and in each corner of the view as far as the map
// lets it, and clicked where it is drawn after the pointer has rested on it.
TEST_F(EdgeScrollTest, ASpotOrATowerInAnEdgeStaysUnderAPointerThatRestsToClickIt) {
    int clicks = 0;
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        StartBattle(level);
        Game().SetCurMoney(1000000);
        for (gTowerSpot* spot : Spots()) spot->Enable(true);
        for (const bool bBuilt : {false, true}) {
            if (bBuilt) {
                bool bMelee = false;
                for (gTowerSpot* spot : Spots()) spot->Build((bMelee = !bMelee) ? "Swordsman" : "Archer");
                ASSERT_TRUE(StepUntil([] {
                    const auto spots = Spots();
                    return std::ranges::all_of(spots, [](gTowerSpot* spot) {
                        return spot->GetTower()->GetState() == gTower::STATE_READY;
                    });
                }));
            }
            for (gTowerSpot* spot : Spots()) {
                gActor& actor = ClickedOn(*spot);
                const Vec2 world = Game().GlobalToWorldPoint(actor.GetMovie()->StageBounds().Centre());
                for (const Vec2 scroll : ScrollsShowing(world)) {
                    for (const double seconds : {REST_SECONDS, THINKING_SECONDS}) {
                        Settle(scroll);
                        const std::optional<Vec2> point = PointOn(actor);
                        if (!point) continue;
                        const Vec2 shown = Game().GetScroll();
                        const gActor* pressed = RestAndClick(*point, seconds);
                        // A unit that walks in front takes a quick click; a slow one it may lose.
                        if (pressed != &actor && seconds != REST_SECONDS) continue;
                        const std::string what = "level " + std::to_string(level) + " " +
                                                 spot->GetMovie()->name + (bBuilt ? "'s tower" : "") +
                                                 " clicked at " + ToText(point->x) + ", " + ToText(point->y) +
                                                 " after " + ToText(seconds) + " s in view " +
                                                 ToText(shown.x) + ", " + ToText(shown.y);
                        EXPECT_EQ(Game().GetScroll(), shown) << what;
                        Step(6);
                        ++clicks;
                        if (pressed == &actor) {
                            EXPECT_TRUE(Game().GetContextMenu()) << what;
                        }
                    }
                }
            }
            Settle(Game().GetScroll());
        }
    }
    EXPECT_GT(clicks, 1000);
}

// Over plain field the bands at the edges and in the corners still scroll, towards that edge.
TEST_F(EdgeScrollTest, APointerRestingOnThePlainFieldInAnEdgeScrollsTowardsIt) {
    // Inside the bands, and above the strip's raised middle.
    constexpr double INSET = SCROLL_AREA - 8;
    const Vec2 directions[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    int scrolls = 0;
    for (int level = 1; level <= NUM_LEVELS; ++level) {
        StartBattle(level);
        const Vec2 middle = Game().GetMap()->GetBounds().Centre();
        for (const Vec2 direction : directions) {
            Settle(Vec2{SCREEN_HWIDTH, GAMESCREEN_HEIGHT / 2} - middle);
            // Along the band, the first point on nothing that the player could click.
            std::optional<Vec2> plain;
            const auto inBand = [](double towards, double along, double inset, double size) {
                return towards < 0 ? inset : towards > 0 ? size - inset : along * size;
            };
            for (const double along : {0.3, 0.7, 0.4, 0.6, 0.2, 0.8}) {
                for (const double inset : {INSET, INSET - 8, INSET - 16}) {
                    const Vec2 point{inBand(direction.x, along, inset, SCREEN_WIDTH),
                                     inBand(direction.y, along, inset, GAMESCREEN_HEIGHT)};
                    const bool bOnControl =
                        IGame::GetLayer(LAYER_GUI).Contains(Stage::Get().MouseTargetAt(point));
                    if (!plain && !PickActor(point) && !IsUnderPanel(point) && !bOnControl) plain = point;
                }
            }
            const std::string what = "level " + std::to_string(level) + " towards " + ToText(direction.x) +
                                     ", " + ToText(direction.y);
            // A corner may be under the counters or the minimap, which are theirs, or hold a spot.
            if (!plain) continue;
            ++scrolls;
            const Vec2 from = Game().GetScroll();
            Stage::Get().MouseMove(*plain);
            StepSeconds(MOUSE_IDLE_TIMER + 0.3);
            const Vec2 moved = Game().GetScroll() - from;
            // The view travels towards the edge, so the world moves away from it.
            EXPECT_TRUE(direction.x == 0 ? moved.x == 0 : moved.x * direction.x < 0) << what;
            EXPECT_TRUE(direction.y == 0 ? moved.y == 0 : moved.y * direction.y < 0) << what;
        }
    }
    // Every edge of every level, and most of the corners.
    EXPECT_GT(scrolls, NUM_LEVELS * 5);
}

}  // namespace
