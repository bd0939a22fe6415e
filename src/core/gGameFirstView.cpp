// How a battle opens: the first view, moved so that the HUD hides no tower spot from a new player.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/ClearView.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "screens/mcHUDCls.h"
#include "towers/gTowerSpot.h"
#include "world/gMap.h"

namespace {

constexpr Rect VIEW{0, 0, SCREEN_WIDTH, GAMESCREEN_HEIGHT};
constexpr Rect SCREEN{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

// How much of a spot the HUD covers: none of it, some, or its middle or half of it and more, which leaves a
// new player little to see or to click.
enum class Cover { None, Part, Most };

// A spot as it is drawn: its bounds on the stage, and the middles of the stage's pixels that its shapes
// cover.
struct Drawn {
    Rect area;
    std::vector<Vec2> pixels;

    explicit Drawn(const DisplayObject& drawing) : area(drawing.StageBounds()) {
        for (double y = std::floor(area.y) + 0.5; y < area.Bottom(); ++y) {
            for (double x = std::floor(area.x) + 0.5; x < area.Right(); ++x) {
                if (drawing.HitTestShape({x, y})) pixels.push_back({x, y});
            }
        }
    }

    Rect Moved(Vec2 glide) const { return {area.x + glide.x, area.y + glide.y, area.width, area.height}; }
};

// Where the HUD is drawn: the counters, the strip and what stands on it, and the minimap with its buttons.
class Hud {
public:
    Hud(const Sprite& hud, const DisplayObject& minimap, std::vector<Rect> panels)
        : m_parts{&minimap}, m_panels(std::move(panels)) {
        for (const auto& part : hud.Children()) {
            if (part->visible) m_parts.push_back(part.get());
        }
    }

    const std::vector<Rect>& Panels() const { return m_panels; }

    bool Covers(Vec2 point) const {
        return SCREEN.Contains(point) && std::ranges::any_of(m_parts, [point](const DisplayObject* part) {
                   return part->HitTestShape(point);
               });
    }

    // How much of the spot it covers with the view moved by this much.
    Cover Over(const Drawn& spot, Vec2 glide) const {
        const Rect area = spot.Moved(glide);
        if (std::ranges::none_of(m_panels, [&](const Rect& panel) { return panel.Intersects(area); }))
            return Cover::None;
        if (Covers(area.Centre())) return Cover::Most;
        const auto covered =
            std::ranges::count_if(spot.pixels, [&](Vec2 pixel) { return Covers(pixel + glide); });
        if (covered == 0) return Cover::None;
        return 2 * static_cast<std::size_t>(covered) >= spot.pixels.size() ? Cover::Most : Cover::Part;
    }

private:
    std::vector<const DisplayObject*> m_parts;
    std::vector<Rect> m_panels;
};

// Whether some of the spot lies on the screen with the view moved by this much: one wholly past an edge is
// not seen, whatever covers it.
bool IsOnScreen(const Drawn& spot, Vec2 glide) {
    return std::ranges::any_of(spot.pixels, [&](Vec2 pixel) { return SCREEN.Contains(pixel + glide); });
}

}  // namespace

// A layout's first view may put a tower spot under the minimap, its buttons, the counters or the strip, where
// a new player would not know that it is there: the HUD hides a spot wherever its shapes cover any part of
// the spot's plate or sign, between two buttons as well. The view moves, within the map, as far as it takes
// to bring such a spot out whole. A spot in the field's view that the HUD mostly covers is brought out
// whatever that takes; one that it covers in part, or one below the field's view, only where that covers no
// other spot more than now, since the strip reaches below the field's view and a spot there could as well lie
// past any edge of it. Each spot is looked at as the view is by then, as bringing one out may push another
// in.
void gGame::BringSpotsOutFromUnderTheHUD() {
    if (!m_hud || !m_minimapPanel) return;
    const Hud hud(*m_hud, *m_minimapPanel, GetPanelAreas());
    std::vector<Drawn> spots;
    const DisplayObject* first = nullptr;
    for (int i = 0; i < m_actorMgr->GetNumActors(); ++i) {
        const auto* spot = dynamic_cast<const gTowerSpot*>(m_actorMgr->GetActor(i));
        if (!spot || spot->bDelete) continue;
        if (!first) first = spot->GetMovie();
        spots.emplace_back(*spot->GetMovie());
    }
    if (spots.empty()) return;

    Vec2 moved;
    // Whether moving the view by this much more would have the HUD cover more of a spot that is seen now.
    const auto coversMore = [&](const Drawn& brought, Vec2 glide) {
        return std::ranges::any_of(spots, [&](const Drawn& other) {
            return &other != &brought && IsOnScreen(other, moved) &&
                   hud.Over(other, moved + glide) > hud.Over(other, moved);
        });
    };
    enum class Pass { MostInView, PartInView, BelowView };
    for (const Pass pass : {Pass::MostInView, Pass::PartInView, Pass::BelowView}) {
        for (const Drawn& spot : spots) {
            const Rect area = spot.Moved(moved);
            const Cover cover = hud.Over(spot, moved);
            if (cover == Cover::None || VIEW.Contains(area.Centre()) != (pass != Pass::BelowView)) continue;
            if ((pass == Pass::MostInView) != (cover == Cover::Most) && pass != Pass::BelowView) continue;
            const Vec2 glide =
                ClearView::LeastShift(area, VIEW, hud.Panels(), m_camera.Room(m_map->GetBounds())).glide;
            if (pass != Pass::MostInView && coversMore(spot, glide)) continue;
            m_camera.SetScroll(m_camera.GetScroll() + glide);
            UpdateScroll();
            // As far as the spots have moved on the stage, whatever the map's edges allowed.
            moved = first->StageBounds().TopLeft() - spots.front().area.TopLeft();
        }
    }
}
