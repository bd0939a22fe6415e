#include "towers/Overlays.h"

#include <algorithm>

#include "core/IGame.h"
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
    menu->AddChild(Library::Create("mcBuildMenu"));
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

void Overlays::PlaceTooltip(DisplayObject& tooltip, Vec2 size, const DisplayObject& button) {
    const Vec2 anchor = kUtil::ToLocal(IGame::GetLayer(LAYER_GUI), button, {});
    tooltip.x = std::max(0.0, std::min(anchor.x - size.x / 2, SCREEN_WIDTH - size.x));
    tooltip.y = anchor.y < SCREEN_HHEIGHT ? anchor.y + TOOLTIP_GAP : anchor.y - TOOLTIP_GAP - size.y;
}
