// A tower under the mouse: its range circles, its menu and the menu's tooltips.

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "towers/Overlays.h"
#include "towers/gContextMenu.h"
#include "towers/gTower.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"

namespace {

constexpr const char* UPGRADE = "upgrade";
constexpr const char* SELL = "sell";
constexpr const char* SELL_OK = "sellOk";
constexpr const char* SELL_NO = "sellNo";

constexpr double UPGRADE_RAY = -115;
constexpr double SELL_RAY = -45;
constexpr double TARGETING_RADIUS = 60;
constexpr Vec2 SELL_OK_PLACE{99, 0};  // on the confirmation's panel
constexpr Vec2 SELL_NO_PLACE{136, 0};
constexpr Vec2 TOOLTIP_MARGIN{14, 8};

struct TargetingButton {
    gTower::Targeting Mode;
    const char* Name;
    const char* Clip;
    double Ray;
    const char* Tooltip;
};

// The names lead from a pressed or hovered button back to its mode and text. Both groups use the
// rays -185 and -220, which works because OpenMenu shows only one group at a time.
constexpr TargetingButton TARGETING_BUTTONS[] = {
    {gTower::TARGETING_MINIONSANDGIANTS, "targetMinionsAndGiants", "btnMinionsAndGiants", -185,
     "Attack minions and giants"},
    {gTower::TARGETING_MINIONSONLY, "targetMinionsOnly", "btnMinionsOnly", -220, "Attack minions only"},
    {gTower::TARGETING_MOSTVULNERABLE, "targetVulnerable", "btnVulnerable", -185,
     "Target the enemy weakest against\nthis tower (highest vulnerability)"},
    {gTower::TARGETING_WEAKEST, "targetWeakest", "btnWeakest", -220, "Target the enemy with lowest HP"},
    {gTower::TARGETING_FIRST, "targetFirst", "btnPriorityFirst", -255,
     "Target the enemy closest\nto the end"},
    {gTower::TARGETING_LAST, "targetLast", "btnPriorityLast", -290,
     "Target the enemy furthest\nfrom the end"},
};

// Compares the text of the names, not their addresses. Null means that the button sets no
// targeting mode, as with upgrade and sell.
const TargetingButton* FindTargetingButton(const std::string& name) {
    const auto* found = std::ranges::find(TARGETING_BUTTONS, name, &TargetingButton::Name);
    return found == std::end(TARGETING_BUTTONS) ? nullptr : found;
}

bool IsMeleeMode(gTower::Targeting mode) {
    return mode == gTower::TARGETING_MINIONSONLY || mode == gTower::TARGETING_MINIONSANDGIANTS;
}

}  // namespace

bool gTower::OnMouseOver() {
    ShowAttackArea();
    return true;
}

bool gTower::OnMouseLeave() {
    HideAttackArea();
    return true;
}

bool gTower::OnMouseDown() {
    HideAttackArea();
    return false;
}

bool gTower::OnMouseUp() {
    // No menu opens while a story is rising, so a click then can't lead to a second upgrade.
    if (bDelete || m_state != STATE_READY) return false;
    OpenMenu();
    return true;
}

// Builds the menu anew from the level, prices and targeting mode of the moment, and routes its
// events back to this tower. It sits MENU_LIFT plus half the tower's height above the base:
// stories of 40 at level index 2 add 60.
void gTower::OpenMenu() {
    const double lift = Overlays::MENU_LIFT + m_storyHeight * (m_curLevel + 1) / 2;
    const auto menu = Overlays::CreateRadialMenu(GetPosition() - Vec2{0, lift});
    menu->MouseUpCb = std::bind_front(&gTower::OnButtonMouseUp, this);
    menu->MouseOverCb = std::bind_front(&gTower::OnButtonMouseOver, this);
    menu->MouseOutCb = std::bind_front(&gTower::OnButtonMouseOut, this);
    menu->GoldChangedCb = std::bind_front(&gTower::OnGoldChanged, this);
    menu->CloseCb = std::bind_front(&gTower::OnContextMenuClosed, this);

    // The price may be asked only when there is a next level, since the lookup throws past the
    // last one.
    if (HasNextLevel())
        Overlays::AddPricedButton(*menu, UPGRADE, "btnUpgrade", UPGRADE_RAY, GetUpgradePrice());
    Overlays::AddPricedButton(*menu, SELL, "btnSellTower", SELL_RAY, GetSellingPrice());
    for (const TargetingButton& button : TARGETING_BUTTONS) {
        // The current mode also tells the kind of garrison: InitTower chose it by attack type, and
        // the menu offers only modes of the same group.
        if (IsMeleeMode(button.Mode) != IsMeleeMode(m_targetPriority)) continue;
        const Vec2 place = Overlays::PointOnRay(button.Ray, TARGETING_RADIUS);
        Overlays::AddButton(*menu, button.Name, button.Clip, place);
        if (button.Mode == m_targetPriority) {
            const auto highlight = Overlays::Create("sprPriorityHilite");
            highlight->SetPosition(place);
            menu->AddChild(highlight);
        }
    }
    // Sets the upgrade button's state at once, without waiting for the gold to change.
    OnGoldChanged(*menu);

    IGame::Game()->SetContextMenu(menu);
    SoundMgr::GetInstance().PlayOnce("button_click");
}

// Asks before selling. Both answers come back through OnButtonMouseUp; the other callbacks stay
// unset, as these buttons have no tooltips and no price to watch.
void gTower::OpenSellConfirmation() {
    const auto menu = std::make_shared<gContextMenu>();
    menu->SetPosition(m_movie->x, m_movie->y - Overlays::MENU_LIFT);
    menu->MouseUpCb = std::bind_front(&gTower::OnButtonMouseUp, this);

    const auto panel = Library::Create("mcSellTowerDlg");
    // Centred over the tower and raised by its full height: stories of 40 at level index 1 put the
    // panel 80 above the menu's origin.
    panel->SetPosition(-panel->Width() / 2, -m_storyHeight * (m_curLevel + 1));
    menu->AddChild(panel);
    Overlays::AddButton(*menu, SELL_OK, "btnSellOk", panel->Position() + SELL_OK_PLACE);
    Overlays::AddButton(*menu, SELL_NO, "btnSellNo", panel->Position() + SELL_NO_PLACE);
    IGame::Game()->SetContextMenu(menu);
}

void gTower::OnButtonMouseUp(const std::string& name, gContextMenu& menu) {
    // Closed before acting, so that the confirmation which SELL opens follows a menu that is
    // already on its way out. SELL_NO matches no branch below and does nothing more.
    menu.Close();
    if (name == UPGRADE) {
        StartUpgrade();
    } else if (name == SELL) {
        OpenSellConfirmation();
    } else if (name == SELL_OK) {
        Sell();
    } else if (const TargetingButton* button = FindTargetingButton(name)) {
        SetTargetingPriority(button->Mode);
    }
}

void gTower::OnButtonMouseOver(const std::string& name, gContextMenu& menu) {
    // The name comes from the menu that reports the event, so the lookup is expected to find a
    // button.
    SimpleButton& button = *menu.GetButtonByName(name);
    if (name == UPGRADE) {
        gTowerSpot::ShowTowerTooltip(*m_tooltip, m_curLevel, button, m_towerDesc->UnitName);
    } else if (const TargetingButton* targeting = FindTargetingButton(name)) {
        ShowTargetingTooltip(button, targeting->Tooltip);
    }
}

void gTower::OnButtonMouseOut(const std::string& /*name*/, gContextMenu& /*menu*/) {
    HideTooltips();
}

// A menu can close while the pointer is still over a button, so the tooltips are taken down here
// as well.
void gTower::OnContextMenuClosed(gContextMenu& /*menu*/) {
    HideTooltips();
}

// The menu that bought the last level is still the current one while it shrinks.
void gTower::OnGoldChanged(gContextMenu& menu) const {
    SimpleButton* upgrade = menu.GetButtonByName(UPGRADE);
    // The button is missing if the tower had no next level when the menu opened. HasNextLevel must
    // come before the price, whose lookup would throw past the last level.
    if (upgrade && HasNextLevel())
        gUtil::EnableButton(*upgrade, IGame::Game()->GetCurMoney() >= GetUpgradePrice());
}

void gTower::ShowTargetingTooltip(const DisplayObject& button, const std::string& text) {
    // The text is filled in only when the tooltip is created. A tooltip that is still up keeps its
    // text, so the one before must be hidden first, as OnButtonMouseOut does.
    if (!m_targetingTooltip) {
        m_targetingTooltip = Overlays::Create("sprWaveTooltip");
        IGame::GetLayer(LAYER_GUI).AddChild(m_targetingTooltip);

        auto& field = m_targetingTooltip->Child<TextField>("txtDesc");
        TextFormat centred = field.Format();
        centred.align = TextAlign::Centre;
        field.SetFormat(centred);
        field.SetBox(0, 0);
        field.SetText(text);
        // A text of 100 by 30 gives a background of 128 by 46, with the field placed at (64, 8).
        const Vec2 size = Vec2{field.TextWidth(), field.TextHeight()} + TOOLTIP_MARGIN * 2;
        field.SetPosition(size.x / 2, TOOLTIP_MARGIN.y);

        DisplayObject& background = m_targetingTooltip->Child("bg");
        background.SetWidth(size.x);
        background.SetHeight(size.y);
    }
    // Uses the size after the background has been fitted to the text.
    Overlays::PlaceTooltip(*m_targetingTooltip, {m_targetingTooltip->Width(), m_targetingTooltip->Height()},
                           button);
}

void gTower::HideTargetingTooltip() {
    if (m_targetingTooltip) m_targetingTooltip->RemoveFromParent();
    // Dropped and not just taken off the screen, so that the next button builds one with its own
    // text.
    m_targetingTooltip.reset();
}

// The tower tooltip is kept for the next time, while the targeting one is thrown away.
void gTower::HideTooltips() {
    if (m_tooltip) gTowerSpot::HideTowerTooltip(*m_tooltip);
    HideTargetingTooltip();
}

// Called from Update when the screen has scrolled. The tower tooltip is kept up, but the targeting
// one is placed only on hovering, so it is removed and comes back with the next hover.
void gTower::FollowScrolling() {
    gTowerSpot::FollowTowerTooltip(*m_tooltip);
    HideTargetingTooltip();
}
