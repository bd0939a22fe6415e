#include "world/StartWaveButtons.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/ClearView.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "screens/btnStartWaveCls.h"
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
constexpr double REACH = 38;  // of the arrow's tip and of the halo, from the middle
constexpr double SEARCH_STEP = 3;
constexpr double SEARCH_LIMIT = 400;

// What a button keeps clear of. The HUD and the open menus come first; the tower spots and towers are left
// uncovered wherever the view has room for that.
struct Obstacles {
    std::vector<Rect> hudAndMenus;
    std::vector<Rect> spots;
    std::vector<Vec2> placed;  // the buttons placed before this one
};

bool IsFree(Vec2 centre, const Obstacles& obstacles, bool bSpotsToo) {
    static constexpr Rect CENTRES{RADIUS, RADIUS, SCREEN_WIDTH - 2 * RADIUS, GAMESCREEN_HEIGHT - 2 * RADIUS};
    const Rect area = Rect::Around(centre, 2 * REACH, 2 * REACH);
    const auto meets = [&](const Rect& obstacle) { return area.Intersects(obstacle); };
    return CENTRES.Touches(centre) && std::ranges::none_of(obstacles.hudAndMenus, meets) &&
           (!bSpotsToo || std::ranges::none_of(obstacles.spots, meets)) &&
           std::ranges::none_of(obstacles.placed,
                                [&](Vec2 other) { return other.Distance(centre) < 2 * REACH; });
}

// Keeps the button inside the view and below the minimap, then clear of its obstacles, as near as it can be
// to that place; off its entry, its arrow points there.
void UpdateStartWaveBtnPosition(btnStartWaveCls& button, const Obstacles& obstacles) {
    const gGame& game = *IGame::Game();
    const Vec2 entry = button.EntryPosition + game.GetScroll();
    Vec2 shown{std::clamp(entry.x, RADIUS, SCREEN_WIDTH - RADIUS),
               std::clamp(entry.y, RADIUS, GAMESCREEN_HEIGHT - RADIUS)};
    const Rect minimap = game.GetMinimap()->GetRect();
    if (shown.x + RADIUS > minimap.x && shown.y - RADIUS < minimap.Bottom())
        shown.y = minimap.Bottom() + RADIUS;

    const auto search = [&](bool bSpotsToo) {
        return ClearView::NearestFree(shown, SEARCH_STEP, SEARCH_LIMIT,
                                      [&](Vec2 centre) { return IsFree(centre, obstacles, bSpotsToo); });
    };
    std::optional<Vec2> found = search(true);
    if (!found) found = search(false);
    shown = found.value_or(shown);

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
    const Vec2 corners[] = {bUpper ? below : above,
                            bUpper ? above : below,
                            {button.x - REACH - size.width, middleY},
                            {button.x + REACH, middleY}};

    const gGame& game = *IGame::Game();
    const std::vector<Rect> menus = game.GetMenuAreas();
    std::vector<Rect> obstacles = game.GetPanelAreas();
    obstacles.insert(obstacles.end(), menus.begin(), menus.end());
    const Vec2 extent{size.width, size.height};
    const Rect view{0, 0, SCREEN_WIDTH, GAMESCREEN_HEIGHT};
    const Rect screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    std::optional<Vec2> place = ClearView::FirstClear(corners, extent, view, obstacles);
    if (!place) place = ClearView::FirstClear(corners, extent, screen, menus);
    tooltip.SetPosition(place.value_or(corners[0]));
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
    Obstacles obstacles{game.GetPanelAreas(), game.GetTowerSpotAreas(), {}};
    const std::vector<Rect> menus = game.GetMenuAreas();
    obstacles.hudAndMenus.insert(obstacles.hudAndMenus.end(), menus.begin(), menus.end());
    for (const auto& button : m_buttons) {
        UpdateStartWaveBtnPosition(*button, obstacles);
        obstacles.placed.push_back(button->Position());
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
