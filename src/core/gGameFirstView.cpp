// How a battle opens: the first view, moved so that the HUD hides no tower spot from a new player.

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/ClearView.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "platform/Matrix.h"
#include "screens/mcHUDCls.h"
#include "towers/gTowerSpot.h"
#include "world/gMap.h"

namespace {

constexpr Rect VIEW{0, 0, SCREEN_WIDTH, GAMESCREEN_HEIGHT};
constexpr Rect SCREEN{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

// How much of a spot the HUD covers, or hides with the screen's edge: none of it, some, its middle or half of
// it and more, which leaves a new player little to see or to click, or all of it.
enum class Cover { None, Part, Most, Whole };

// A spot as it is drawn: its bounds on the stage, and the middles of the stage's pixels that its shapes
// cover.
struct Drawn {
    Rect area;
    std::vector<Vec2> pixels;

    explicit Drawn(const DisplayObject& drawing) : area(drawing.StageBounds()) {
        const Matrix toDrawing = drawing.GetStageMatrix().Inverse();
        for (double y = std::floor(area.y) + 0.5; y < area.Bottom(); ++y) {
            for (double x = std::floor(area.x) + 0.5; x < area.Right(); ++x) {
                if (drawing.Covers(toDrawing.Apply(Vec2{x, y}))) pixels.push_back({x, y});
            }
        }
    }

    Rect Moved(Vec2 glide) const { return {area.x + glide.x, area.y + glide.y, area.width, area.height}; }
};

// How much of a count of pixels is some part of them.
Cover Share(std::size_t part, std::size_t whole) {
    if (part == 0) return Cover::None;
    return 2 * part >= whole ? Cover::Most : Cover::Part;
}

// What a player sees of a spot: how much of it the HUD covers, and how much of it is unseen, under the HUD or
// past the screen's edge.
struct Sight {
    Cover covered = Cover::None;
    Cover unseen = Cover::None;

    bool IsSeen() const { return unseen != Cover::Whole; }
    bool IsMostlySeen() const { return unseen < Cover::Most; }
};

// Where the HUD is drawn: the counters, the strip and what stands on it, and the minimap with its buttons.
class Hud {
public:
    Hud(const Sprite& hud, const DisplayObject& minimap, std::vector<Rect> panels)
        : m_panels(std::move(panels)) {
        m_parts.push_back({&minimap, minimap.GetStageMatrix().Inverse()});
        for (const auto& part : hud.Children()) {
            if (part->visible) m_parts.push_back({part.get(), part->GetStageMatrix().Inverse()});
        }
    }

    const std::vector<Rect>& Panels() const { return m_panels; }

    // How much of the spot the HUD covers with the view moved by this much.
    Cover Over(const Drawn& spot, Vec2 glide) const {
        const Rect area = spot.Moved(glide);
        if (!IsByThePanels(area)) return Cover::None;
        if (Covers(area.Centre())) return Cover::Most;
        const auto covered =
            std::ranges::count_if(spot.pixels, [&](Vec2 pixel) { return Covers(pixel + glide); });
        return Share(static_cast<std::size_t>(covered), spot.pixels.size());
    }

    // What is seen of the spot with the view moved by this much.
    Sight Of(const Drawn& spot, Vec2 glide) const {
        const Rect area = spot.Moved(glide);
        if (!area.Intersects(SCREEN)) return {Cover::None, Cover::Whole};
        const bool bByThePanels = IsByThePanels(area);
        const bool bOnTheScreen = area.x >= SCREEN.x && area.y >= SCREEN.y &&
                                  area.Right() <= SCREEN.Right() && area.Bottom() <= SCREEN.Bottom();
        if (!bByThePanels && bOnTheScreen) return {};
        const Vec2 middle = area.Centre();
        const auto isCovered = [&](Vec2 point) { return bByThePanels && Covers(point); };
        const auto isSeen = [&](Vec2 pixel) {
            return SCREEN.Contains(pixel + glide) && !isCovered(pixel + glide);
        };
        // Little of it is to be seen, if anything.
        if (isCovered(middle))
            return {Cover::Most, std::ranges::any_of(spot.pixels, isSeen) ? Cover::Most : Cover::Whole};
        std::size_t covered = 0;
        std::size_t past = 0;
        for (const Vec2 pixel : spot.pixels) {
            const Vec2 point = pixel + glide;
            if (!SCREEN.Contains(point))
                ++past;
            else if (isCovered(point))
                ++covered;
        }
        const std::size_t all = spot.pixels.size();
        Sight sight{Share(covered, all), Share(covered + past, all)};
        if (covered + past == all)
            sight.unseen = Cover::Whole;
        else if (!SCREEN.Contains(middle))
            sight.unseen = Cover::Most;
        return sight;
    }

private:
    // A piece of the HUD, with what takes a point on the stage into its own space.
    struct Part {
        const DisplayObject* drawing;
        Matrix fromStage;
    };

    bool IsByThePanels(const Rect& area) const {
        return std::ranges::any_of(m_panels, [&](const Rect& panel) { return panel.Intersects(area); });
    }

    bool Covers(Vec2 point) const {
        return SCREEN.Contains(point) && std::ranges::any_of(m_parts, [point](const Part& part) {
                   return part.drawing->Covers(part.fromStage.Apply(point));
               });
    }

    std::vector<Part> m_parts;
    std::vector<Rect> m_panels;
};

// What keeps another spot, which the view takes along, clear in the field's view, put as what keeps the spot
// clear: the spot must stay in a view narrowed so that the other stays in the field's view, and meets an
// obstacle for just the glides for which the other would meet a panel. An obstacle that no glide within the
// room would meet is left out.
void KeepClear(const Rect& spot, const Rect& other, std::span<const Rect> panels, const Rect& room,
               Rect& view, std::vector<Rect>& obstacles) {
    const double left = std::max(view.x, VIEW.x + spot.x - other.x);
    const double top = std::max(view.y, VIEW.y + spot.y - other.y);
    const double right = std::min(view.Right(), VIEW.Right() + spot.Right() - other.Right());
    const double bottom = std::min(view.Bottom(), VIEW.Bottom() + spot.Bottom() - other.Bottom());
    view = {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
    for (const Rect& panel : panels) {
        const Rect obstacle{panel.x - other.Right() + spot.Right(), panel.y - other.Bottom() + spot.Bottom(),
                            panel.width + other.width - spot.width,
                            panel.height + other.height - spot.height};
        const Rect glides{obstacle.x - spot.Right(), obstacle.y - spot.Bottom(), obstacle.width + spot.width,
                          obstacle.height + spot.height};
        if (obstacle.width > 0 && obstacle.height > 0 && glides.x < room.Right() && room.x < glides.Right() &&
            glides.y < room.Bottom() && room.y < glides.Bottom())
            obstacles.push_back(obstacle);
    }
}

}  // namespace

// A layout's first view may put a tower spot under the minimap, its buttons, the counters or the strip, where
// a new player would not know that it is there: the HUD hides a spot wherever its shapes cover any part of
// the spot's plate or sign, between two buttons as well. The view moves, within the map, as far as it takes
// to bring such a spot out whole. A spot in the field's view that the HUD mostly covers is brought out
// whatever that takes, but for putting back one that was brought out so: where the least glide would, the
// view goes where the spot and every spot that stands clear now stand clear, or stays. One that it covers in
// part, or one below the field's view, is brought out only where that has the HUD cover no other spot that is
// seen more than now, and takes fewer spots out of sight than it brings into sight, since the strip reaches
// below the field's view and a spot there could as well lie past any edge of it. A spot that nobody sees,
// wholly past the screen's edge or under the HUD, holds nothing back. Each spot is looked at as the view is
// by then, as bringing one out may push another in.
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
    // How much of each spot the HUD covers as the view is now, and what is seen of it, each looked at when
    // first asked.
    std::vector<std::optional<Cover>> covers(spots.size());
    std::vector<std::optional<Sight>> sights(spots.size());
    const auto cover = [&](std::size_t i) {
        if (!covers[i]) covers[i] = hud.Over(spots[i], moved);
        return *covers[i];
    };
    const auto seen = [&](std::size_t i) -> const Sight& {
        if (!sights[i]) sights[i] = hud.Of(spots[i], moved);
        return *sights[i];
    };
    // Whether moving the view by this much more to bring out one spot would hide more than it shows: have
    // the HUD cover more of another spot that is seen now, or take some spots out of sight, under the HUD or
    // past the screen's edge, and no fewer than it brings into sight.
    const auto hidesMore = [&](std::size_t brought, Vec2 glide) {
        std::vector<Sight> then(spots.size());
        int lost = 0;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            if (!seen(i).IsSeen()) continue;
            then[i] = hud.Of(spots[i], moved + glide);
            if (i != brought && then[i].covered > cover(i)) return true;
            if (seen(i).IsMostlySeen() && !then[i].IsMostlySeen()) ++lost;
        }
        int found = 0;
        for (std::size_t i = 0; i < spots.size() && lost > 0 && found <= lost; ++i) {
            if (seen(i).IsMostlySeen()) continue;
            if (!seen(i).IsSeen()) then[i] = hud.Of(spots[i], moved + glide);
            if (then[i].IsMostlySeen()) ++found;
        }
        return lost > 0 && found <= lost;
    };
    const auto leastFor = [&](std::size_t i) {
        return ClearView::LeastShift(spots[i].Moved(moved), VIEW, hud.Panels(),
                                     m_camera.Room(m_map->GetBounds()))
            .glide;
    };
    // A glide that brings the spot out and leaves every spot that stands clear of the HUD in the field's view
    // now so, if there is one.
    const auto keepingTheClearOnes = [&](std::size_t i) -> std::optional<Vec2> {
        const Rect area = spots[i].Moved(moved);
        const Rect room = m_camera.Room(m_map->GetBounds());
        Rect view = VIEW;
        std::vector<Rect> obstacles = hud.Panels();
        for (std::size_t j = 0; j < spots.size(); ++j) {
            // One brought out just to a panel's edge lies along it but for rounding.
            const Rect other = spots[j].Moved(moved);
            if (j != i && ClearView::IsClear(other.Inflated(-ClearView::ROUNDING), VIEW, hud.Panels()))
                KeepClear(area, other, hud.Panels(), room, view, obstacles);
        }
        const auto shift = ClearView::ClearShift(area, view, obstacles, room);
        if (!shift || shift->move.SqLength() != 0) return std::nullopt;
        return shift->glide;
    };
    // The spots that a glide has brought out from mostly under the HUD, which no glide for another puts back.
    // It may take them past the screen's edge, as it may any other, whatever bringing a spot out takes.
    std::vector<bool> broughtOut(spots.size());
    const auto buriesOneBroughtOut = [&](Vec2 glide) {
        for (std::size_t j = 0; j < spots.size(); ++j) {
            if (broughtOut[j] && hud.Over(spots[j], moved + glide) > cover(j)) return true;
        }
        return false;
    };
    enum class Pass { MostInView, PartInView, BelowView };
    // Whether the view moved to bring the spot out in that pass.
    const auto bringOut = [&](Pass pass, std::size_t i) {
        const Rect area = spots[i].Moved(moved);
        if (cover(i) == Cover::None || VIEW.Contains(area.Centre()) != (pass != Pass::BelowView))
            return false;
        if ((pass == Pass::MostInView) != (cover(i) == Cover::Most) && pass != Pass::BelowView) return false;
        Vec2 glide = leastFor(i);
        if (pass == Pass::MostInView && buriesOneBroughtOut(glide)) {
            // One brought out only part of the way, where the map's edge stopped the view, is not kept clear.
            const std::optional<Vec2> clearing = keepingTheClearOnes(i);
            if (!clearing || buriesOneBroughtOut(*clearing)) return false;
            glide = *clearing;
        }
        if (pass != Pass::MostInView && hidesMore(i, glide)) return false;
        const Vec2 before = moved;
        m_camera.SetScroll(m_camera.GetScroll() + glide);
        UpdateScroll();
        // As far as the spots have moved on the stage, whatever the map's edges allowed.
        moved = first->StageBounds().TopLeft() - spots.front().area.TopLeft();
        std::ranges::fill(covers, std::nullopt);
        std::ranges::fill(sights, std::nullopt);
        if (pass == Pass::MostInView && cover(i) != Cover::Most) broughtOut[i] = true;
        return moved != before;
    };
    // Bringing one spot out may take another into the field's view mostly under the HUD, before or after it
    // in the list: each is looked at again while the view moves, as often as there are spots at most.
    bool bMoved = true;
    for (std::size_t round = 0; bMoved && round < spots.size(); ++round) {
        bMoved = false;
        for (std::size_t i = 0; i < spots.size(); ++i) bMoved = bringOut(Pass::MostInView, i) || bMoved;
    }
    for (const Pass pass : {Pass::PartInView, Pass::BelowView}) {
        for (std::size_t i = 0; i < spots.size(); ++i) bringOut(pass, i);
    }
}
