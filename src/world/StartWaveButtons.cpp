#include "world/StartWaveButtons.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/FreePlace.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "screens/btnStartWaveCls.h"
#include "towers/gContextMenu.h"
#include "units/gUnitDesc.h"
#include "world/EnemySpawning.h"
#include "world/gMinimap.h"
#include "world/gPathNode.h"
#include "world/gWaveDesc.h"

namespace {

constexpr double TOOLTIP_PADDING = 10;
constexpr double TOOLTIP_DISTANCE = 27;
constexpr double UNWRAPPED_WIDTH = 1000;
constexpr double TEXT_SLACK = 8;

// The groups that use this entry are underlined.
std::string DescribeWave(const gWaveDesc& wave, const std::string& entryName) {
    std::string html;
    for (const gWaveGroup& group : wave.WaveGroups) {
        std::string line = group.WaveType == WAVE_MOB    ? "[mobs] "
                           : group.WaveType == WAVE_RUSH ? "[charging] "
                                                         : "";
        line += EnemyDesc(group.UnitType)->DisplayName + " x" + std::to_string(group.UnitCount);
        html += (EntryNodeOf(group).Name == entryName ? "<u>" + line + "</u>" : line) + "<br>";
    }
    return html;
}

constexpr double RADIUS = StartWaveButtons::BTN_RADIUS;
constexpr double REACH = StartWaveButtons::BTN_REACH;
constexpr Rect VIEW{0, 0, SCREEN_WIDTH, GAMESCREEN_HEIGHT};
constexpr Rect SCREEN{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
constexpr Rect BUTTON_REACH = Rect::Around({}, 2 * REACH, 2 * REACH);
// The button's rim, RADIUS from its middle, stays in the view.
constexpr Rect BUTTON_BOUNDS = VIEW.Inflated(REACH - RADIUS);

// What a button keeps clear of. The HUD and the open menus come first; the tower spots and towers are left
// uncovered wherever the view has room for that.
struct Obstacles {
    std::vector<Rect> hudAndMenus;
    std::vector<Rect> spotsToo;          // the HUD, the menus, the tower spots and the towers
    std::vector<FreePlace::Disc> round;  // the menus' rings, and the buttons placed before this one
};

std::vector<Rect> Joined(std::vector<Rect> areas, const std::vector<Rect>& more) {
    areas.insert(areas.end(), more.begin(), more.end());
    return areas;
}

// What the menus show, each part as it is drawn; the rings too, as the boxes about them, or not.
std::vector<Rect> Joined(std::vector<Rect> areas, const std::vector<std::vector<MenuPart>>& menus,
                         bool bRings) {
    for (const std::vector<MenuPart>& parts : menus) {
        for (const MenuPart& part : parts) {
            if (bRings || !part.bRing) areas.push_back(part.area);
        }
    }
    return areas;
}

// In the view and below the minimap.
Vec2 Wanted(Vec2 entry) {
    Vec2 shown{std::clamp(entry.x, RADIUS, SCREEN_WIDTH - RADIUS),
               std::clamp(entry.y, RADIUS, GAMESCREEN_HEIGHT - RADIUS)};
    const Rect minimap = IGame::Game()->GetMinimap()->GetRect();
    if (shown.x + RADIUS > minimap.x && shown.y - RADIUS < minimap.Bottom())
        shown.y = minimap.Bottom() + RADIUS;
    return shown;
}

// Where it would stand, or else as near there as it can be and clear of its obstacles; off its entry, its
// arrow points there.
void UpdateStartWaveBtnPosition(btnStartWaveCls& button, const Obstacles& obstacles) {
    const Vec2 entry = button.EntryPosition + IGame::Game()->GetScroll();
    const Vec2 wanted = Wanted(entry);
    FreePlace rule{BUTTON_REACH, BUTTON_BOUNDS, obstacles.spotsToo, obstacles.round};
    std::optional<Vec2> found = rule.Nearest(wanted, entry);
    rule.hidden = obstacles.hudAndMenus;
    if (!found) found = rule.Nearest(wanted, entry);
    const Vec2 shown = found.value_or(wanted);
    button.SetPosition(shown);
    button.Child("arrow").SetRotation(shown == entry ? button.DefaultRotation
                                                     : kMath::RadToDeg((entry - shown).Angle()));
}

// Beside the button, facing the middle of the view if there is room, and clear of the HUD and of any menu.
void PlaceWaveTooltip(Sprite& tooltip, const btnStartWaveCls& button) {
    const Rect size = tooltip.LocalBounds();
    const double x = std::max(std::min(button.x - size.width / 2, SCREEN_WIDTH - size.width), 0.0);
    const Vec2 below{x, button.y + TOOLTIP_DISTANCE};
    const Vec2 above{x, button.y - TOOLTIP_DISTANCE - size.height};
    const bool bUpper = button.y < SCREEN_HHEIGHT;
    const double middleY = std::clamp(button.y - size.height / 2, 0.0, GAMESCREEN_HEIGHT - size.height);
    const Vec2 wishes[] = {bUpper ? below : above,
                           bUpper ? above : below,
                           {button.x - REACH - size.width, middleY},
                           {button.x + REACH, middleY}};

    const gGame& game = *IGame::Game();
    const std::vector<Rect> menus = Joined({}, game.GetMenuAreas(), true);
    const std::vector<Rect> hudAndMenus = Joined(game.GetPanelAreas(), menus);
    const Rect area{0, 0, size.width, size.height};
    std::optional<Vec2> place = FreePlace{area, VIEW, hudAndMenus}.First(wishes);
    if (!place) place = FreePlace{area, SCREEN, menus}.First(wishes);
    tooltip.SetPosition(place.value_or(wishes[0]));
}

}  // namespace

StartWaveButtons::StartWaveButtons(std::function<void(Vec2)> pressedCb)
    : m_pressedCb(std::move(pressedCb)), m_tooltip(Library::Create<Sprite>("sprWaveTooltip")) {
    m_tooltip->mouseEnabled = m_tooltip->mouseChildren = false;
    auto& text = m_tooltip->Child<TextField>("txtDesc");
    TextFormat format = text.Format();
    format.align = TextAlign::Left;
    text.SetFormat(format);
    text.SetPosition(TOOLTIP_PADDING, TOOLTIP_PADDING);
}

void StartWaveButtons::Show(const gWaveDesc& wave) {
    m_wave = &wave;
    for (const gWaveGroup& group : wave.WaveGroups) {
        const gPathNode& entry = EntryNodeOf(group);
        if (!FindButtonByName(entry.Name)) AddButton(entry);
    }
}

btnStartWaveCls* StartWaveButtons::FindButtonByName(std::string_view entryName) const {
    const auto found = std::ranges::find(m_buttons, entryName, &btnStartWaveCls::EntryNode);
    return found == m_buttons.end() ? nullptr : found->get();
}

void StartWaveButtons::DeleteStartWaveBtns() {
    HideWaveTooltip();
    m_listeners.EndSubscriptions();
    for (const auto& button : m_buttons) button->RemoveFromParent();
    m_buttons.clear();
    m_usedMenus.clear();
    m_wave = nullptr;
}

void StartWaveButtons::PressFirst() {
    if (!m_buttons.empty()) Press(*m_buttons.front());
}

void StartWaveButtons::Update() {
    UpdateStartWaveBtns();
    // The view, or a menu that the button makes way for, can carry it away from under a pointer that rests.
    if (!m_hoverBtn) return;
    if (m_hoverBtn->HitTestBox(Stage::Get().Mouse())) {
        ShowWaveTooltip(*m_hoverBtn);
    } else {
        HideWaveTooltip();
    }
}

void StartWaveButtons::UpdateStartWaveBtns() {
    const gGame& game = *IGame::Game();
    // The place of a menu that has closed under the pointer that used it is kept clear until that pointer
    // leaves it, or another menu opens: a button coming back there would take the next click meant for the
    // menu.
    const std::vector<std::vector<MenuPart>> open = game.GetMenuAreas();
    if (!open.empty()) m_usedMenus = open;
    const Vec2 pointer = Stage::Get().Mouse();
    std::erase_if(m_usedMenus, [&](const std::vector<MenuPart>& parts) {
        Rect menu;
        for (const MenuPart& part : parts) menu = menu.United(part.area);
        return !menu.Contains(pointer);
    });
    // Most steps of a battle show no button: they need not gather the bounds of every spot and tower.
    if (m_buttons.empty()) return;
    const std::vector<std::vector<MenuPart>>& menus = open.empty() ? m_usedMenus : open;
    Obstacles obstacles{Joined(game.GetPanelAreas(), menus, false), {}, {}};
    obstacles.spotsToo = Joined(obstacles.hudAndMenus, game.GetTowerSpotAreas());
    for (const std::vector<MenuPart>& parts : menus) {
        for (const MenuPart& part : parts) {
            if (part.bRing) obstacles.round.push_back({part.area.Centre(), part.area.width / 2 + REACH});
        }
    }
    for (const auto& button : m_buttons) {
        UpdateStartWaveBtnPosition(*button, obstacles);
        obstacles.round.push_back({button->Position(), 2 * REACH});
    }
}

void StartWaveButtons::SetRadialTimer(double fraction) {
    for (const auto& button : m_buttons) button->SetRadialTimer(fraction);
}

void StartWaveButtons::AddButton(const gPathNode& entry) {
    btnStartWaveCls& button = *m_buttons.emplace_back(std::make_shared<btnStartWaveCls>());
    button.name = button.EntryNode = entry.Name;
    button.EntryPosition = entry.Position;
    button.DefaultRotation = kMath::RadToDeg((-entry.GetFirstEdge()->GetDirection()).Angle());
    button.Child("arrow").mouseEnabled = false;

    // The battle does not take a release on the button for one on the field; the end of a stroke of wind,
    // though, is the battle's. The button itself takes only a press and a release on it.
    button.AddListener(EventType::MouseUp, m_listeners, [](Event& event) {
        if (!Stage::Get().EndsADrag()) event.StopPropagation();
    });
    button.AddListener(EventType::Click, m_listeners, [this, &button](Event&) { Press(button); });
    button.AddListener(EventType::MouseMove, m_listeners,
                       [this, &button](Event&) { OnWaveBtnMouseMove(button); });
    button.AddListener(EventType::RollOut, m_listeners, [this](Event&) { OnWaveBtnMouseOut(); });
    IGame::GetLayer(LAYER_GUI).AddChildAt(button.Shared(), 0);
    UpdateStartWaveBtns();
}

void StartWaveButtons::Press(const btnStartWaveCls& button) {
    SoundMgr::GetInstance().PlayOnce2("button_click", SoundMgr::GROUP_GUI);
    m_pressedCb(button.Position());
}

void StartWaveButtons::OnWaveBtnMouseMove(btnStartWaveCls& button) {
    ShowWaveTooltip(button);
}

void StartWaveButtons::OnWaveBtnMouseOut() {
    HideWaveTooltip();
}

void StartWaveButtons::ShowWaveTooltip(btnStartWaveCls& button) {
    if (m_hoverBtn != &button) {
        m_hoverBtn = &button;
        auto& text = m_tooltip->Child<TextField>("txtDesc");
        text.SetBox(UNWRAPPED_WIDTH, 0);
        text.SetHtmlText(DescribeWave(*m_wave, button.EntryNode));
        const double width = text.TextWidth() + TEXT_SLACK;
        text.SetBox(width, 0);
        DisplayObject& background = m_tooltip->Child("bg");
        background.SetWidth(width + 2 * TOOLTIP_PADDING);
        background.SetHeight(text.TextHeight() + 2 * TOOLTIP_PADDING);
        IGame::GetLayer(LAYER_GUI).AddChild(m_tooltip);
    }
    PlaceWaveTooltip(*m_tooltip, button);
}

void StartWaveButtons::HideWaveTooltip() {
    if (!m_hoverBtn) return;
    m_tooltip->RemoveFromParent();
    std::exchange(m_hoverBtn, nullptr)->GotoAndStop("up");
}
