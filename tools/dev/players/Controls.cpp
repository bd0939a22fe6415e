#include "dev/players/Controls.h"

#include <algorithm>
#include <optional>

#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/Picking.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "dev/Driver.h"
#include "dev/players/Menus.h"
#include "dev/players/Sight.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "towers/gContextMenu.h"
#include "towers/gGameState.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"
#include "towers/gWindSpellState.h"
#include "units/gUnit.h"
#include "world/gMap.h"
#include "world/gMinimap.h"

using Sight::Game;

namespace {

constexpr int PAUSE_STEPS = 6;
constexpr int REACH_STEPS = 7;   // for the pointer to get to a target
constexpr int ANSWER_STEPS = 6;  // for the battle to tell a click from a double click
constexpr int DIALOG_PATIENCE = 100;

// What lies here has room for a menu around it, clear of the minimap and the HUD.
constexpr Rect MIDDLE_OF_VIEW{100, 150, 520, 230};
constexpr Rect VIEW{1, 1, SCREEN_WIDTH - 2, GAMESCREEN_HEIGHT - 2};
constexpr double SEARCH_SPACING = 5;

bool IsHeldUp() {
    return Game().IsPaused() || Game().IsGameOver();
}

bool IsOverField(Vec2 stagePoint) {
    return VIEW.Contains(stagePoint) &&
           !IGame::GetLayer(LAYER_GUI).Contains(Stage::Get().MouseTargetAt(stagePoint));
}

// The point of the world, nearest to its middle, at which nothing hides the actor.
std::optional<Vec2> FindExposedPoint(const gActor& actor) {
    const Rect bounds = actor.GetMovie()->StageBounds();
    std::vector<Vec2> points;
    for (double y = bounds.y; y < bounds.Bottom(); y += SEARCH_SPACING) {
        for (double x = bounds.x; x < bounds.Right(); x += SEARCH_SPACING) points.push_back({x, y});
    }
    std::ranges::stable_sort(points, {}, [&](Vec2 point) { return point.SqDistance(bounds.Centre()); });
    for (const Vec2 point : points) {
        if (PickActor(point) == &actor && IsOverField(point)) return Game().GlobalToWorldPoint(point);
    }
    return std::nullopt;
}

Vec2 MinimapPoint(Vec2 worldPoint) {
    const Rect panel = Game().GetMinimap()->GetRect();
    const Rect& map = Game().GetMap()->GetBounds();
    const double scale = std::min(panel.width / map.width, panel.height / map.height);
    // The view cannot leave the map, so there is no need to go near the buttons on the panel's rim.
    const Vec2 slack{std::max(map.width - SCREEN_WIDTH, 0.0) / 2,
                     std::max(map.height - GAMESCREEN_HEIGHT, 0.0) / 2};
    const Vec2 offset = worldPoint - map.Centre();
    const Vec2 shift{std::clamp(offset.x, -slack.x, slack.x), std::clamp(offset.y, -slack.y, slack.y)};
    return panel.Centre() + (shift + Vec2{0, HUD_HEIGHT / 2}) * scale;
}

}  // namespace

void Controls::Pause() {
    // A pointer that rests near an edge would scroll the view.
    if (!Game().IsGameOver()) m_driver.Move(Stage::Get().Mouse());
    m_driver.Wait(PAUSE_STEPS);
}

void Controls::CloseDialogs() {
    for (int tries = 0; tries < DIALOG_PATIENCE && Game().IsPaused(); ++tries) {
        // A stroke of wind may have ended on the pause button.
        if (Menus::IsReady("continueBtn")) m_driver.Click("continueBtn");
        // Those that wait their turn are on screen too, with buttons of the same names.
        const Clip* dialog = Game().GetDialogMgr()->GetActiveDialog();
        if (!Menus(m_driver).CloseDialog() && dialog) {
            const auto& content = dialog->Child<Sprite>("dummy");
            for (const char* name : {"closeBtn", "okBtn"}) {
                if (const DisplayObject* button = content.FindChild(name))
                    m_driver.Click(button->StageBounds().Centre());
            }
        }
        m_driver.Wait(PAUSE_STEPS);
    }
}

void Controls::SwapSpells(const std::string& unwanted, const std::string& wanted) {
    if (!Menus::IsReady("spell_" + wanted)) return;
    m_driver.Move(Driver::PointOn("spell_" + wanted));
    Stage::Get().MouseDown();
    m_driver.Move(Driver::PointOn("spell_" + unwanted));
    m_driver.Wait(REACH_STEPS);
    Stage::Get().MouseUp();
}

void Controls::CallWave() {
    PressKey("E");
}

void Controls::Build(const gTowerSpot& spot, const std::string& type) {
    if (ClickActor(spot)) ClickMenuButton(type);
}

void Controls::UseTowerMenu(const gTower& tower, std::string_view button) {
    if (ClickActor(tower)) ClickMenuButton(button);
}

void Controls::Sell(const gTower& tower) {
    UseTowerMenu(tower, "sell");
    ClickMenuButton("sellOk");
}

void Controls::SendHeroTo(Vec2 point) {
    LookAt(point);
    PressKey("4");
    Click([point] { return point; });
    StopAiming();
}

void Controls::SendHeroAgainst(const gUnit& enemy) {
    PressKey("4");
    ClickActor(enemy);
    StopAiming();
}

void Controls::UseHeroSkill(const Aim& aim) {
    if (aim) LookAt(aim());
    PressKey("5");
    if (aim) Click(aim);
    StopAiming();
}

void Controls::Cast(std::string_view spell, const Aim& aim) {
    LookAt(aim());
    if (PressSpellKey(spell)) Click(aim);
    StopAiming();
}

void Controls::CastWind(const Aim& start, Vec2 direction) {
    const double length = Sight::Profile().WindLength;
    LookAt(start() + direction * (length / 2));
    if (PressSpellKey(SPELL_WIND)) Follow(start, REACH_STEPS);
    if (!IsHeldUp() && IsOverField(Stage::Get().Mouse())) {
        const Vec2 end = start() + direction * (length + gWindSpellState::SEGMENT_LENGTH);
        Stage::Get().MouseDown();
        Follow([end] { return end; }, ToInt(length / gWindSpellState::SEGMENT_LENGTH));
        Stage::Get().MouseUp();
        m_driver.Wait(ANSWER_STEPS);
    }
    StopAiming();
}

void Controls::PressKey(std::string_view key) {
    if (!IsHeldUp()) m_driver.PressKey(key);
}

bool Controls::PressSpellKey(std::string_view spell) {
    const int slot = Sight::ReadySpellSlot(spell);
    if (slot >= 0) PressKey(std::to_string(slot + 1));
    return slot >= 0;
}

void Controls::LookAt(Vec2 point) {
    if (IsHeldUp() || MIDDLE_OF_VIEW.Contains(Game().WorldToGlobalPoint(point))) return;
    m_driver.Click(MinimapPoint(point));
}

void Controls::Follow(const Aim& aim, int steps) {
    for (int step = 0; step < steps && !IsHeldUp(); ++step) {
        const Vec2 point = Game().WorldToGlobalPoint(aim());
        m_driver.Move(
            {std::clamp(point.x, VIEW.x, VIEW.Right() - 1), std::clamp(point.y, VIEW.y, VIEW.Bottom() - 1)});
        m_driver.Wait(1);
    }
}

void Controls::Click(const Aim& aim) {
    Follow(aim, REACH_STEPS);
    if (IsHeldUp() || !IsOverField(Stage::Get().Mouse())) return;
    Stage::Get().MouseDown();
    Follow(aim, 1);
    Stage::Get().MouseUp();
    Follow(aim, ANSWER_STEPS);
}

bool Controls::ClickActor(const gActor& actor) {
    const auto* unit = dynamic_cast<const gUnit*>(&actor);
    const auto anchor = [&] {
        return unit && !unit->bDelete ? Sight::TargetPoint(*unit) : actor.GetWorldPos();
    };
    LookAt(anchor());
    const std::optional<Vec2> point = actor.bDelete ? std::nullopt : FindExposedPoint(actor);
    if (!point) return false;
    const Vec2 offset = *point - anchor();
    Click([&] { return anchor() + offset; });
    return true;
}

void Controls::ClickMenuButton(std::string_view name) {
    const gContextMenu* menu = Game().GetContextMenu();
    if (menu && menu->GetButtonByName(name)) {
        // The menu is still growing, and a click may close it.
        Vec2 place;
        Click([&] {
            if (const SimpleButton* button = menu->GetButtonByName(name))
                place = Game().GlobalToWorldPoint(button->StageBounds().Centre());
            return place;
        });
    }
    StopAiming();
}

// Also for a click that was meant for something else and has picked the hero.
void Controls::StopAiming() {
    CloseDialogs();
    if (Game().GetStateMgr()->GetCurState() != Game().GetGameState()) PressKey("escape");
}
