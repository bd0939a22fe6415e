#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "BattleTest.h"
#include "core/gActorMgr.h"
#include "dev/Driver.h"
#include "screens/mcHUDCls.h"
#include "towers/gTowerSpot.h"

// What the tests of room on the screen share: the HUD's panels, the view and the spots of a level.
class RoomInView : public BattleTest {
protected:
    static constexpr Rect VIEW{0, 0, SCREEN_WIDTH, GAMESCREEN_HEIGHT};

    // The counters, the strip at the bottom and the minimap with its buttons, as drawn.
    static std::vector<Rect> Panels() {
        const mcHUDCls& hud = *Game().GetHUD();
        double stripTop = SCREEN_HEIGHT;
        for (const auto& child : hud.Children()) {
            const Rect bounds = child->StageBounds();
            if (child->visible && child->name != "counters" && bounds.y > SCREEN_HHEIGHT)
                stripTop = std::min(stripTop, bounds.y);
        }
        return {hud.Child("counters").StageBounds(),
                {0, stripTop, SCREEN_WIDTH, SCREEN_HEIGHT - stripTop},
                Driver::FindVisible("sprMinimapPanel")->StageBounds()};
    }

    // Whole in the view and clear of the HUD.
    static bool IsClear(const Rect& bounds) {
        const Rect area = bounds.Inflated(-0.01);  // rounding
        const auto panels = Panels();
        return area.x >= 0 && area.y >= 0 && area.Right() <= VIEW.Right() && area.Bottom() <= VIEW.Bottom() &&
               std::ranges::none_of(panels, [&](const Rect& panel) { return panel.Intersects(area); });
    }

    // Scrolls that show the point at the middle, at each edge and in each corner of the view, as far as the
    // map lets them.
    static std::vector<Vec2> ScrollsShowing(Vec2 worldPoint) {
        std::vector<Vec2> scrolls;
        for (const double y : {0.0, 0.5, 1.0}) {
            for (const double x : {0.0, 0.5, 1.0})
                scrolls.push_back(Vec2{x * SCREEN_WIDTH, y * GAMESCREEN_HEIGHT} - worldPoint);
        }
        return scrolls;
    }

    void ScrollTo(Vec2 scroll) {
        Game().SetScroll(scroll.x, scroll.y);
        Step();
    }

    static std::vector<gTowerSpot*> Spots() {
        std::vector<gTowerSpot*> spots;
        const gActorMgr& actors = *Game().GetActorMgr();
        for (int i = 0; i < actors.GetNumActors(); ++i) {
            if (auto* spot = dynamic_cast<gTowerSpot*>(actors.GetActor(i))) spots.push_back(spot);
        }
        return spots;
    }

    static std::string Describe(const Rect& r) {
        return std::to_string(ToInt(r.x)) + ", " + std::to_string(ToInt(r.y)) + " " +
               std::to_string(ToInt(r.width)) + " x " + std::to_string(ToInt(r.height));
    }
};
