/*
 * Turns mouse events on a building site into a radial menu, its previews and at last a paid tower.
 * A release over a free site opens the menu, whose callbacks lead back here: a hover shows the
 * range circle and the tooltip, a click ends in Build. The game holds the menu and can replace it,
 * so the site keeps only a bare pointer for comparison, and Update clears the previews once the
 * two differ. The tooltip functions are static and work on the caller's panel, but they share one
 * remembered button.
 */
#include "towers/gTowerSpot.h"

#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "towers/Overlays.h"
#include "towers/gContextMenu.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "units/gUnitDesc.h"
#include "world/gLevelDesc.h"

namespace {

// Each type keeps its ray, whichever others the level allows.
constexpr double FIRST_RAY = -185;
// From -185 the rays run on to -115, -45 and so on, in the order of TOWER_TYPES.
constexpr double RAY_SPACING = 70;

// A picture 40 wide with its origin in the middle is put at x = 10, so that 10 of it reach left of
// the panel's origin.
constexpr double ICON_OVERHANG = 10;

std::shared_ptr<const gTowerDesc> DescOf(const std::string& type) {
    return IGame::Game()->GetGameData()->GetTowerDesc(type);
}

// "Attack: 8/12/20/32/50", with the label and one level's figure in black.
std::string FiguresLine(const std::string& label, int highlighted, const std::function<int(int)>& figureAt) {
    const auto black = [](const std::string& text) { return "<font color=\"#000000\">" + text + "</font>"; };
    std::string line = black(label);
    for (int level = 0; level < NUM_TOWER_LEVELS; ++level) {
        const std::string figure = std::to_string(figureAt(level));
        line += (level > 0 ? "/" : "") + (level == highlighted ? black(figure) : figure);
    }
    return line;
}

std::string DescribeTower(const gTowerDesc& tower, int highlighted) {
    const auto unitAt = [&](int level) {
        // A garrison's description is looked up under the tower's own name, so the two must share
        // it.
        return IGame::Game()->GetGameData()->GetUnitDesc(tower.Name, level);
    };
    std::string text;
    // Nothing can hurt a ranged garrison.
    if (unitAt(NUM_TOWER_LEVELS - 1)->AttackType == ATTACK_MELEE) {
        text = FiguresLine("HP: ", highlighted, [&](int level) { return unitAt(level)->HP; }) + "<br>";
    }
    text +=
        FiguresLine("Attack: ", highlighted, [&](int level) { return unitAt(level)->AttackDamage; }) + "<br>";
    return text + FiguresLine("Num Units: ", highlighted,
                              [&](int level) { return tower.GetTotalUnitsOnLevel(level); });
}

}  // namespace

void gTowerSpot::InitTowerSpot(std::shared_ptr<vrMovie> clip) {
    m_movie = std::move(clip);
    m_movie->owner = this;
    m_movie->StopAt(1);
    Overlays::Show(*m_movie, LAYER_BG);
    m_tooltip = Overlays::Create("sprTowerTooltip");
}

// Either way only the pointer to the tower is dropped; the tower itself is not destroyed here.
void gTowerSpot::Enable(bool bEnable) {
    m_state = bEnable ? STATE_NORMAL : STATE_DISABLED;
    m_tower = nullptr;
    ShowRestingLook();
}

void gTowerSpot::ShowRestingLook() {
    switch (m_state) {
    case STATE_NORMAL: m_movie->StopAt(1); break;
    case STATE_BUILT: m_movie->StopAt("built"); break;
    case STATE_DISABLED: m_movie->StopAt("guarded"); break;
    }
}

gTower& gTowerSpot::Build(const std::string& type) {
    m_state = STATE_BUILT;
    ShowRestingLook();

    gGame& game = *IGame::Game();
    const auto desc = DescOf(type);
    game.SetCurMoney(game.GetCurMoney() - desc->Cost[0]);
    m_tower = &game.GetActorMgr()->Spawn<gTower>();
    m_tower->InitTower(this, m_movie->x, m_movie->y, desc);
    return *m_tower;
}

void gTowerSpot::Update() {
    if (m_buildMenu) {
        if (IGame::Game()->ScreenIsScrolled()) FollowTowerTooltip(*m_tooltip);
        // No callback tells the site that its menu was closed or replaced, so it is noticed here.
        // m_buildMenu is never dereferenced, since the menu may be gone by now.
        if (m_buildMenu != IGame::Game()->GetContextMenu()) ForgetMenu();
    }
    gActor::Update();
}

void gTowerSpot::Destroy() {
    // The panel hangs in the GUI layer and not in the site's clip, so it would stay on the screen
    // without this.
    HidePreview();
    gActor::Destroy();
}

bool gTowerSpot::OnMouseOver() {
    if (m_state != STATE_NORMAL) return false;
    m_movie->StopAt("mouse_over");
    if (!m_buildMenu) SoundMgr::GetInstance().PlayOnce("button_hover");
    return true;
}

bool gTowerSpot::OnMouseLeave() {
    if (m_state != STATE_NORMAL) return false;
    // The pointer has to leave the site to reach the buttons, so the look stays while the site's
    // own menu is open.
    if (!m_buildMenu || m_buildMenu != IGame::Game()->GetContextMenu()) ForgetMenu();
    return true;
}

bool gTowerSpot::OnMouseDown() {
    if (m_state == STATE_NORMAL) m_movie->StopAt("down");
    return true;
}

bool gTowerSpot::OnMouseUp() {
    if (m_state != STATE_NORMAL) return false;
    OpenBuildMenu();
    return true;
}

void gTowerSpot::OpenBuildMenu() {
    gGame& game = *IGame::Game();
    const auto menu = Overlays::CreateRadialMenu(GetPosition() - Vec2{0, Overlays::MENU_LIFT});
    menu->MouseUpCb = std::bind_front(&gTowerSpot::OnButtonMouseUp, this);
    menu->MouseOverCb = std::bind_front(&gTowerSpot::OnButtonMouseOver, this);
    menu->MouseOutCb = std::bind_front(&gTowerSpot::OnButtonMouseOut, this);
    menu->GoldChangedCb = OnGoldChanged;

    double ray = FIRST_RAY;
    for (const std::string type : TOWER_TYPES) {
        if (game.GetLevelDesc()->TowerLevels.contains(type)) {
            Overlays::AddPricedButton(*menu, type, "btn" + type + "Tower", ray, DescOf(type)->Cost[0]);
        }
        ray += RAY_SPACING;
    }
    // Buttons that cost too much must be disabled from the start, not only after the next change
    // of gold.
    OnGoldChanged(*menu);

    m_buildMenu = menu.get();
    game.SetContextMenu(menu);
    m_movie->StopAt("mouse_over");
    SoundMgr::GetInstance().PlayOnce("button_click");
}

// The button's name is the tower type. Build changes the state, so when the menu is forgotten
// later, the site takes its built look and not the free one.
void gTowerSpot::OnButtonMouseUp(const std::string& name, gContextMenu& menu) {
    menu.Close();
    HidePreview();
    Build(name);
}

void gTowerSpot::OnButtonMouseOver(const std::string& name, gContextMenu& menu) {
    if (m_state != STATE_NORMAL) return;
    // A circle that is still shown keeps its old radius, so the last button's preview must have
    // been hidden before another type can show its own.
    if (!m_rangePreview)
        m_rangePreview = Overlays::ShowRangeCircle(GetPosition(), DescOf(name)->AttackRadius);
    ShowTowerTooltip(*m_tooltip, -1, *menu.GetButtonByName(name), name);
}

void gTowerSpot::OnButtonMouseOut(const std::string& /*name*/, gContextMenu& /*menu*/) {
    HidePreview();
}

void gTowerSpot::OnGoldChanged(gContextMenu& menu) {
    for (int i = 0; i < menu.GetNumButtons(); ++i) {
        SimpleButton& button = *menu.GetButton(i);
        // The exact price is enough: with 100 gold a tower for 100 is enabled and one for 101 is
        // not.
        gUtil::EnableButton(button, DescOf(button.name)->Cost[0] <= IGame::Game()->GetCurMoney());
    }
}

void gTowerSpot::ForgetMenu() {
    m_buildMenu = nullptr;
    HidePreview();
    ShowRestingLook();
}

void gTowerSpot::HidePreview() {
    if (m_rangePreview) Overlays::Hide(*m_rangePreview);
    m_rangePreview.reset();
    HideTowerTooltip(*m_tooltip);
}

// A panel that is already shown is only moved. To show another type or level, hide it first, or it
// keeps the old text and icon.
void gTowerSpot::ShowTowerTooltip(Sprite& panel, int level, DisplayObject& button, const std::string& type) {
    if (!panel.Parent()) {
        IGame::GetLayer(LAYER_GUI).AddChild(panel.Shared());
        m_hoverBtn = button.Shared();

        const auto desc = DescOf(type);
        panel.Child<TextField>("txtTitle").SetText(type + " Tower");
        // The price is that of the next step: level -1 shows Cost[0], which Build charges, and
        // level 0 shows Cost[1].
        panel.Child<TextField>("txtPrice")
            .SetText(std::to_string(desc->Cost.at(static_cast<std::size_t>(level + 1))));
        panel.Child<TextField>("txtDesc").SetHtmlText(DescribeTower(*desc, std::max(level, 0)));

        const auto icon = Overlays::Create(button.ClassName());
        // HideTowerTooltip finds the icon by this name and removes it; otherwise each opening
        // would add one more to the reused panel.
        icon->name = "icon";
        icon->SetPosition(icon->Width() / 2 - ICON_OVERHANG, icon->Height() / 2 - ICON_OVERHANG);
        panel.AddChild(icon);
    }
    Overlays::PlaceTooltip(panel, {TOOLTIP_WIDTH, TOOLTIP_HEIGHT}, button);
}

void gTowerSpot::HideTowerTooltip(Sprite& panel) {
    if (!panel.Parent()) return;
    m_hoverBtn.reset();
    panel.Child("icon").RemoveFromParent();
    panel.RemoveFromParent();
}

void gTowerSpot::FollowTowerTooltip(Sprite& panel) {
    if (!panel.Parent()) return;
    // The button is held weakly, so one that was destroyed while the view scrolled reads as null
    // here, and its panel goes too.
    const DisplayObject* button = GetHoverBtn();
    if (button && button->HitTestBox(Stage::Get().Mouse())) {
        Overlays::PlaceTooltip(panel, {TOOLTIP_WIDTH, TOOLTIP_HEIGHT}, *button);
    } else {
        HideTowerTooltip(panel);
    }
}
