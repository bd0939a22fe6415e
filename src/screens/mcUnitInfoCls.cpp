/*
 * Fills an enemy's card from its description: texts, ratings, four vulnerability meters and a
 * portrait. The meters share one tooltip, which is rewritten, placed and put on the GUI layer as
 * the mouse moves over a meter, and taken off when it rolls out. As that layer is not part of the
 * dialog, Destroy has to remove the tooltip itself.
 */
#include "screens/mcUnitInfoCls.h"

#include <algorithm>

#include "core/IGame.h"
#include "engine/vrMovie.h"
#include "platform/Numbers.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "screens/InterfaceSounds.h"
#include "screens/gButton.h"
#include "units/gUnitDesc.h"

namespace {

// Figures are drawn for the battlefield, and are enlarged to fill the frame up to this much.
constexpr double MAX_PORTRAIT_SCALE = 3.6;
constexpr double TOOLTIP_GAP = 3;

}  // namespace

mcUnitInfoCls::mcUnitInfoCls(const gUnitDesc& desc)
    : Dialog("mcUnitInfo"), m_tooltip(Library::Create<Sprite>("sprVulnerabilityTooltip")) {
    SetText("txtName", ToUpper(desc.DisplayName));
    SetText("txtDescriptions", desc.Descriptions);
    SetText("txtHP", gUnitDesc::GetHPRatingString(desc.HPRating));
    SetText("txtAttack", gUnitDesc::GetAttackRatingString(desc.AttackRating));
    SetText("txtSpeed", gUnitDesc::GetSpeedRatingString(desc.SpeedRating));
    SetNumber("txtCastleDamage", desc.CastleDamage);

    // The tooltip must not catch the mouse, or it could take the pointer from a meter and set off
    // the RollOut that hides it.
    m_tooltip->mouseEnabled = m_tooltip->mouseChildren = false;
    SetUpMeter("meleeVul", "melee", desc.PhysicalVulnerability);
    SetUpMeter("archerVul", "arrow", desc.PiercingVulnerability);
    SetUpMeter("magicVul", "magic", desc.MagicVulnerability);
    SetUpMeter("cannonVul", "cannon", desc.SiegeVulnerability);
    AddPortrait(desc);

    AddControl(OnClick("okBtn", [this] { Close(); }));
}

void mcUnitInfoCls::OnComingIntoView() {
    PlayInterfaceSound("slide");
}

void mcUnitInfoCls::Destroy() {
    m_tooltip->RemoveFromParent();
    Dialog::Destroy();
}

void mcUnitInfoCls::SetUpMeter(std::string_view meterName, const char* word, double factor) {
    auto& meter = Part<Clip>(meterName);
    // Frames count from 1, so a scale value of 0 needs the added 1 to show the first frame.
    meter.GotoAndStop(gUnitDesc::VulnerabilityScale(factor) + 1);
    meter.AddListener(EventType::MouseMove, *this, [this, &meter, word, factor](Event&) {
        // A factor of 0.75 for "arrow" reads "Takes 75% arrow damage". The text is set before the
        // placing, which uses the tooltip's size.
        m_tooltip->Child<TextField>("text").SetText("Takes " + std::to_string(RoundToInt(factor * 100)) +
                                                    "% " + word + " damage");
        PlaceTooltipUnder(meter);
        IGame::GetLayer(LAYER_GUI).AddChild(m_tooltip);
    });
    meter.AddListener(EventType::RollOut, *this, [this](Event&) { m_tooltip->RemoveFromParent(); });
}

// Below the meter, where it hides none of the card's words, and to one side of the button.
void mcUnitInfoCls::PlaceTooltipUnder(const DisplayObject& meter) const {
    const Rect under = meter.StageBounds();
    Rect tip = Rect::Around({under.Centre().x, under.Bottom() + TOOLTIP_GAP + m_tooltip->Height() / 2},
                            m_tooltip->Width(), m_tooltip->Height());
    const Rect button = Part("okBtn").StageBounds();
    if (tip.Intersects(button)) {
        // Only x gives way. If the button reaches from 100 to 160 and the tooltip is 80 wide, its
        // left edge goes to 17 or to 163.
        tip.x = under.Centre().x < button.Centre().x ? button.x - TOOLTIP_GAP - tip.width
                                                     : button.Right() + TOOLTIP_GAP;
    }
    m_tooltip->SetPosition(tip.TopLeft());
}

void mcUnitInfoCls::AddPortrait(const gUnitDesc& desc) {
    std::shared_ptr<DisplayObject> portrait;
    if (desc.IsGiant()) {
        portrait = Library::Create(desc.Name + "_portrait");
        // A portrait that is not a clip has no timeline to stop; the cast then gives null.
        if (auto* clip = dynamic_cast<Clip*>(portrait.get())) clip->stop();
    } else {
        const auto figure = Library::Create<vrMovie>(desc.Sprite);
        figure->PlayFrom(ANIM_WALK);
        // The lambda holds its own share of the figure, so the pointer stays valid as long as the
        // subscription does.
        OnEveryFrame([figure] { figure->Update(SEC_PER_FRAME); });
        portrait = figure;
    }

    const Rect frame = Part("portrait_rect").ParentBounds();
    const Rect size = portrait->LocalBounds();
    // The smallest factor fits both sides and keeps the proportions: a figure of 20 by 40 in a
    // frame of 120 by 100 gets min(6, 2.5, 3.6) = 2.5.
    portrait->SetScale(std::min({frame.width / size.width, frame.height / size.height, MAX_PORTRAIT_SCALE}));
    // The bounds were measured unscaled and need not begin at the origin, so their centre and
    // bottom are scaled here. The portrait is centred across the frame and stands on its lower
    // edge.
    portrait->x = frame.Centre().x - size.Centre().x * portrait->scaleX;
    portrait->y = frame.Bottom() - size.Bottom() * portrait->scaleY;
    Content().AddChild(portrait);
}
