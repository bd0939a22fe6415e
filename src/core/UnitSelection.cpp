/*
 * Shows which unit is selected, through an ellipse drawn under its clip and an information panel
 * in the HUD. Selecting a unit fills the panel, redraws the ellipse to the unit's size and then
 * runs the update, which has to be repeated as the unit moves or loses hit points. The sprites are
 * created once and reused for each selection, being attached to the display or taken off it.
 * Hovering over an icon reads the selected unit's current values afresh for the tooltip.
 */
#include "core/UnitSelection.h"

#include <algorithm>

#include "core/IGame.h"
#include "engine/vrSprite.h"
#include "krenn/kMath.h"
#include "platform/Numbers.h"
#include "platform/display/Graphics.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "units/gUnit.h"

namespace {

constexpr Rgb ELLIPSE_COLOR = 0xFFFF00;
constexpr double ELLIPSE_FLATNESS = 0.3;
constexpr int ELLIPSE_SEGMENTS = 32;
// Small, so that the ellipse sorts next to its own unit and seldom past another.
constexpr double JUST_BEHIND = 0.1;

struct VulnerabilityIcon {
    const char* Name;
    const char* Word;
    // A pointer to member, so that one table serves both the icons on the panel and the tooltip,
    // whichever unit is selected.
    double gUnitDesc::*Factor;
};

// Each Name has to match a child of the panel sprite, as the constructor and Select look the icons
// up by it.
constexpr VulnerabilityIcon ICONS[] = {
    {"melee_vuln", "melee", &gUnitDesc::PhysicalVulnerability},
    {"piercing_vuln", "arrow", &gUnitDesc::PiercingVulnerability},
    {"magic_vuln", "magic", &gUnitDesc::MagicVulnerability},
    {"siege_vuln", "cannon", &gUnitDesc::SiegeVulnerability},
};

std::string HitPointsText(const gUnit& unit) {
    // A ranged garrison gets a dash; for others the current value stands before the base one, as
    // in "35/50".
    if (unit.IsRangedGarrison()) return "-";
    return std::to_string(unit.GetCurUnitDesc().HP) + '/' + std::to_string(unit.GetUnitDesc().HP);
}

}  // namespace

UnitSelection::UnitSelection(Sprite& hud)
    : m_hud(hud),
      m_unitInfoPanel(Library::Create<Sprite>("sprUnitInfo")),
      m_vulnerabilityTooltip(Library::Create<Sprite>("sprVulnerabilityTooltip")),
      m_selCircle(std::make_shared<vrSprite>()) {
    m_unitInfoPanel->SetPosition(UNITINFO_X, UNITINFO_Y);
    // If the tooltip took the mouse, appearing under the pointer could roll it off the icon, which
    // would remove the tooltip again and make it flicker.
    m_vulnerabilityTooltip->mouseEnabled = m_vulnerabilityTooltip->mouseChildren = false;
    for (const VulnerabilityIcon& icon : ICONS) {
        DisplayObject& picture = m_unitInfoPanel->Child(icon.Name);
        // The listeners capture this, so they must not run once this object is gone.
        picture.AddListener(EventType::RollOver, m_listeners,
                            [this](Event& event) { OnVulnerabilityMouseOver(event); });
        picture.AddListener(EventType::RollOut, m_listeners,
                            [this](Event& event) { OnVulnerabilityMouseOut(event); });
    }
}

void UnitSelection::OnVulnerabilityMouseOver(const Event& event) {
    if (!m_selUnit) return;
    for (const VulnerabilityIcon& icon : ICONS) {
        if (event.currentTarget->name == icon.Name)
            ShowVulnerabilityTooltip(*event.currentTarget, icon.Word,
                                     m_selUnit->GetCurUnitDesc().*icon.Factor);
    }
}

void UnitSelection::OnVulnerabilityMouseOut(const Event& /*event*/) {
    m_vulnerabilityTooltip->RemoveFromParent();
}

// The unit is stored first because DrawEllipse and Update read it from the member. The tooltip
// goes in either case, since its text belongs to the previous unit. Name, attack and icon frames
// are set only here; Update refreshes just the hit points and the ellipse.
void UnitSelection::Select(gUnit* unit) {
    m_selUnit = unit;
    m_vulnerabilityTooltip->RemoveFromParent();
    if (!unit) {
        m_unitInfoPanel->RemoveFromParent();
        m_selCircle->RemoveFromParent();
        return;
    }

    const gUnitDesc& stats = unit->GetCurUnitDesc();
    m_unitInfoPanel->Child<TextField>("txtName").SetText(stats.DisplayName);
    m_unitInfoPanel->Child<TextField>("txtAttack").SetText(std::to_string(stats.AttackDamage));
    for (const VulnerabilityIcon& icon : ICONS) {
        // Frames count from 1, so a scale of 0 shows frame 1.
        m_unitInfoPanel->Child<Clip>(icon.Name).GotoAndStop(
            gUnitDesc::VulnerabilityScale(stats.*icon.Factor) + 1);
    }
    m_hud.AddChild(m_unitInfoPanel);
    DrawEllipse();
    IGame::GetInstance()->AddToSortList(*m_selCircle);
    Update();
}

void UnitSelection::Update() {
    if (!m_selUnit) return;
    m_unitInfoPanel->Child<TextField>("txtHP").SetText(HitPointsText(*m_selUnit));

    const vrMovie& figure = *m_selUnit->GetMovie();
    // Leaving first keeps the ellipse from shifting the place that it is about to take.
    m_selCircle->RemoveFromParent();
    // Inserting at the figure's own index puts the ellipse directly beneath it. A clip without a
    // parent, as gActor::Destroy leaves it, keeps the ellipse off the display.
    if (Sprite* container = figure.Parent())
        container->AddChildAt(m_selCircle, container->ChildIndex(figure));
    // With y growing downwards, a walking unit at y 200 with a ground offset of 12 gets its
    // ellipse at 212; for a flying one it lies FLY_HEIGHT further up.
    m_selCircle->SetPosition(figure.x,
                             figure.y + m_selUnit->GetGroundY() - (m_selUnit->IsFlying() ? FLY_HEIGHT : 0));
    m_selCircle->Depth = figure.Depth - JUST_BEHIND;
    m_selCircle->visible = figure.visible;
}

void UnitSelection::DrawEllipse() {
    const double width = m_selUnit->GetCurUnitDesc()._selectionCircleWidth;
    // A width of 100 gives a height of 30, unless twice GROUND_WIDTH is less.
    const double height = std::min(ELLIPSE_FLATNESS * width, 2 * GROUND_WIDTH);
    std::vector<Vec2> outline;
    for (int i = 0; i < ELLIPSE_SEGMENTS; ++i) {
        // The 32 corners lie 11.25 degrees apart. For 100 by 30 the unit circle is stretched to
        // radii of 50 and 15. The loop stops at 31, as a further step would repeat the first
        // corner.
        const Vec2 onCircle = Vec2::FromAngle(kMath::RAD360 * i / ELLIPSE_SEGMENTS);
        outline.push_back({onCircle.x * width / 2, onCircle.y * height / 2});
    }
    // The sprite is shared by successive selections, so the previous outline has to go first.
    m_selCircle->GetGraphics().Clear();
    m_selCircle->GetGraphics().DrawPolygon(std::move(outline), {}, Stroke{1, ELLIPSE_COLOR});
}

void UnitSelection::ShowVulnerabilityTooltip(const DisplayObject& icon, const char* word,
                                             double vulnerability) {
    Sprite& tooltip = *m_vulnerabilityTooltip;
    // A factor of 1.25 reads as 125%. The text is set before the tooltip is measured below, as its
    // size may depend on it.
    tooltip.Child<TextField>("text").SetText("Takes " + std::to_string(RoundToInt(vulnerability * 100)) +
                                             "% " + word + " damage");
    const Vec2 anchor = icon.LocalToGlobal({});
    // The tooltip sits above the icon's origin and moves left where it would cross the right edge
    // of the screen. The global position is used unconverted, which relies on the GUI layer
    // sharing the stage's origin.
    tooltip.SetPosition(std::min(anchor.x, SCREEN_WIDTH - tooltip.Width()), anchor.y - tooltip.Height());
    IGame::GetLayer(LAYER_GUI).AddChild(m_vulnerabilityTooltip);
}
