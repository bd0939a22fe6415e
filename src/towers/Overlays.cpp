#include "towers/Overlays.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/FreePlace.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "giants/gGiant.h"
#include "krenn/kMath.h"
#include "krenn/kUtil.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "towers/gContextMenu.h"

namespace {

constexpr double BUTTON_RADIUS = 62;
constexpr double PRICE_RADIUS = 94;
constexpr double TOOLTIP_GAP = 30;
constexpr double MENU_GAP = 4;
constexpr const char* RING = gContextMenu::RING;

constexpr Rect VIEW{0, 0, SCREEN_WIDTH, GAMESCREEN_HEIGHT};

// What stands on a tooltip's menu, its buttons and their prices, and the area that they cover together.
struct MenuItems {
    std::vector<Rect> areas;
    Rect all;
};

MenuItems ItemsBeside(const DisplayObject& button) {
    MenuItems items;
    if (const Sprite* container = button.Parent()) {
        for (const auto& child : container->Children()) {
            if (child->ClassName() == RING) continue;
            items.areas.push_back(child->StageBounds());
            items.all = items.all.United(items.areas.back());
        }
    }
    return items;
}

}  // namespace

void Overlays::Show(DisplayObject& object, int layer) {
    if (object.Parent()) return;
    IGame::GetLayer(layer).AddChild(object.Shared());
    IGame::GetInstance()->AddToSortList(object);
}

void Overlays::Hide(DisplayObject& object) {
    IGame::GetInstance()->RemoveFromSortList(object);
    object.RemoveFromParent();
}

std::shared_ptr<DisplayObject> Overlays::ShowRangeCircle(Vec2 centre, double radius) {
    auto circle = Create("mcTowerAttackRange", FRONT_DEPTH);
    circle->SetPosition(centre);
    circle->SetWidth(2 * radius);
    circle->SetHeight(2 * radius);
    Show(*circle, LAYER_BG);
    return circle;
}

Vec2 Overlays::TargetPoint(gUnit& unit) {
    const gGiant* giant = unit.AsGiant();
    return giant ? giant->GetWorldWeakPoint() : unit.GetWorldPos();
}

std::shared_ptr<gContextMenu> Overlays::CreateRadialMenu(Vec2 centre) {
    auto menu = std::make_shared<gContextMenu>();
    menu->SetPosition(centre.x, centre.y);
    menu->AddChild(Library::Create(RING));
    return menu;
}

SimpleButton& Overlays::AddButton(gContextMenu& menu, std::string name, std::string_view clip,
                                  Vec2 position) {
    const auto button = Library::Create<SimpleButton>(clip);
    button->name = std::move(name);
    menu.AddButton(button, position.x, position.y);
    return *button;
}

SimpleButton& Overlays::AddPricedButton(gContextMenu& menu, std::string name, std::string_view clip,
                                        double degrees, int price) {
    SimpleButton& button = AddButton(menu, std::move(name), clip, PointOnRay(degrees, BUTTON_RADIUS));
    const auto label = Create("sprBuildPrice");
    label->SetPosition(PointOnRay(degrees, PRICE_RADIUS));
    label->Child<TextField>("txtPrice").SetText(std::to_string(price));
    menu.AddChild(label);
    return button;
}

Vec2 Overlays::PointOnRay(double degrees, double radius) {
    return Vec2::FromAngle(kMath::DegToRad(degrees)) * radius;
}

// By the button, on the side that faces the middle of the screen, unless that would hide a button of the same
// menu or a part of the HUD: then on the button's other side, or beyond the menu's edge. Where no place keeps
// clear of the HUD, the menu's buttons come first. The body of `size` is what is centred on the button; what
// stands out of it, such as an icon, is kept in view and clear all the same.
void Overlays::PlaceTooltip(DisplayObject& tooltip, Vec2 size, const DisplayObject& button) {
    const Vec2 anchor = kUtil::ToLocal(IGame::GetLayer(LAYER_GUI), button, {});
    const Rect drawn = tooltip.LocalBounds();
    const Vec2 lead = drawn.TopLeft();
    const auto centredOn = [&](double x) {
        return std::max(0.0, std::min(x - size.x / 2 + lead.x, SCREEN_WIDTH - drawn.width));
    };
    // Corners of the drawn area.
    const Vec2 below{centredOn(anchor.x), anchor.y + TOOLTIP_GAP + lead.y};
    const Vec2 above{centredOn(anchor.x), anchor.y - TOOLTIP_GAP - size.y + lead.y};
    const Vec2 facingMiddle = anchor.y < SCREEN_HHEIGHT ? below : above;

    const MenuItems items = ItemsBeside(button);
    const Rect& menu = items.all;
    const double middleY = std::clamp(anchor.y - size.y / 2 + lead.y, 0.0, GAMESCREEN_HEIGHT - drawn.height);
    const Vec2 wishes[] = {
        facingMiddle,
        anchor.y < SCREEN_HHEIGHT ? above : below,
        {centredOn(anchor.x), menu.Bottom() + MENU_GAP},
        {centredOn(anchor.x), menu.y - MENU_GAP - drawn.height},
        {menu.x - MENU_GAP - drawn.width, middleY},
        {menu.Right() + MENU_GAP, middleY},
    };
    std::vector<Rect> itemsAndHud = IGame::Game()->GetPanelAreas();
    itemsAndHud.insert(itemsAndHud.end(), items.areas.begin(), items.areas.end());
    const Rect area{0, 0, drawn.width, drawn.height};
    const FreePlace clearOfAll{area, VIEW, itemsAndHud};
    std::optional<Vec2> place = clearOfAll.First(wishes);
    if (!place) place = clearOfAll.Nearest(facingMiddle);
    if (!place) place = FreePlace{area, VIEW, items.areas}.First(wishes);
    tooltip.SetPosition(place.value_or(facingMiddle) - lead);
}
