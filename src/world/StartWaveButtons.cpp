#include "world/StartWaveButtons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <utility>

#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "krenn/kMath.h"
#include "platform/Numbers.h"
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

// Keeps the button inside the view and below the minimap, then out of the HUD's panels and away from the
// buttons placed before it, as near as it can be to that place; off its entry, its arrow points there.
void UpdateStartWaveBtnPosition(btnStartWaveCls& button, std::span<const Rect> panels,
                                std::span<const Vec2> others) {
    const gGame& game = *IGame::Game();
    const Vec2 entry = button.EntryPosition + game.GetScroll();
    Vec2 shown{std::clamp(entry.x, RADIUS, SCREEN_WIDTH - RADIUS),
               std::clamp(entry.y, RADIUS, GAMESCREEN_HEIGHT - RADIUS)};
    const Rect minimap = game.GetMinimap()->GetRect();
    if (shown.x + RADIUS > minimap.x && shown.y - RADIUS < minimap.Bottom())
        shown.y = minimap.Bottom() + RADIUS;

    const Rect centres{RADIUS, RADIUS, SCREEN_WIDTH - 2 * RADIUS, GAMESCREEN_HEIGHT - 2 * RADIUS};
    const auto isFree = [&](Vec2 centre) {
        return centres.Touches(centre) &&
               std::ranges::none_of(panels,
                                    [&](const Rect& panel) {
                                        return Rect::Around(centre, 2 * REACH, 2 * REACH).Intersects(panel);
                                    }) &&
               std::ranges::none_of(others, [&](Vec2 other) { return other.Distance(centre) < 2 * REACH; });
    };
    if (!isFree(shown)) {
        for (double radius = SEARCH_STEP; radius <= SEARCH_LIMIT; radius += SEARCH_STEP) {
            const int count = std::max(8, ToInt(std::ceil(2 * std::numbers::pi * radius / SEARCH_STEP)));
            std::optional<Vec2> found;
            for (int i = 0; i < count && !found; ++i) {
                const Vec2 candidate = shown + Vec2::FromAngle(2 * std::numbers::pi * i / count) * radius;
                if (isFree(candidate)) found = candidate;
            }
            if (found) {
                shown = *found;
                break;
            }
        }
    }

    button.SetPosition(shown);
    button.Child("arrow").SetRotation(shown == entry ? button.DefaultRotation
                                                     : kMath::RadToDeg((entry - shown).Angle()));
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
    // The view can carry a button away from under a pointer that rests.
    if (!m_hoverBtn || !IGame::Game()->ScreenIsScrolled()) return;
    if (m_hoverBtn->HitTestBox(Stage::Get().Mouse())) {
        ShowWaveTooltip(*m_hoverBtn);
    } else {
        HideWaveTooltip();
    }
}

void StartWaveButtons::UpdateStartWaveBtns() {
    const std::vector<Rect> panels = IGame::Game()->GetPanelAreas();
    std::vector<Vec2> placed;
    for (const auto& button : m_buttons) {
        UpdateStartWaveBtnPosition(*button, panels, placed);
        placed.push_back(button->Position());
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
    const Rect size = m_tooltip->LocalBounds();
    m_tooltip->x = std::max(std::min(button.x - size.width / 2, SCREEN_WIDTH - size.width), 0.0);
    m_tooltip->y =
        button.y < SCREEN_HHEIGHT ? button.y + TOOLTIP_DISTANCE : button.y - TOOLTIP_DISTANCE - size.height;
}

void StartWaveButtons::HideWaveTooltip() {
    if (!m_hoverBtn) return;
    m_tooltip->RemoveFromParent();
    std::exchange(m_hoverBtn, nullptr)->GotoAndStop("up");
}
