// The upgrade screen's buttons: how they look, what a click buys, and their tooltip.

#include "core/ColorTransforms.h"
#include "core/FreePlace.h"
#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gGeneralUpgrade.h"
#include "core/gTowerUpgrade.h"
#include "engine/SoundMgr.h"
#include "platform/display/Library.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "screens/UpgradeOffers.h"
#include "screens/mcUpgradeGUICls.h"

namespace {

// The grid: a row for each tower, and the general row under them.
constexpr double TOWER_UPGRADE_BTN_STARTX = 319;
constexpr double TOWER_UPGRADE_BTN_Y = 114;
constexpr double TOWER_UPGRADE_BTN_DISTX = 77;
constexpr double TOWER_UPGRADE_BTN_DISTY = 61;

// From the corner of a button.
constexpr double TOWERUP_PRICE_OFFSETX = -5;
constexpr double TOWERUP_PRICE_OFFSETY = 34;
constexpr Vec2 GLOW_OFFSET{-2, -2};
constexpr Vec2 CHECK_OFFSET{45, 7};

constexpr double TOOLTIP_DISTANCE = 10;

// Ties a hero upgrade's button to the text field that shows its value and to the function that
// works out its offer.
struct HeroRow {
    const char* Button;
    const char* ValueField;
    UpgradeOffer (*Offer)(gGameData&);
};

// The table lasts as long as the program, so the wares' lambdas may keep references to its rows.
constexpr HeroRow HERO_ROWS[] = {{"upgradeHPBtn", "txtHP", UpgradeOffers::HeroHP},
                                 {"upgradeAttackBtn", "txtAttack", UpgradeOffers::HeroAttack},
                                 {"upgradeSpeedBtn", "txtSpeed", UpgradeOffers::HeroSpeed},
                                 {"upgradeLeadershipBtn", "txtLeadership", UpgradeOffers::HeroLeadership},
                                 {"upgradeStunBtn", "txtStun", UpgradeOffers::HeroSkill}};

gGameData& Profile() {
    return *IGame::Game()->GetGameData();
}

// Below the pointer and to its right, or on its far side along an edge of the screen that it would leave.
Vec2 PlaceBeside(Vec2 pointer, Vec2 size) {
    const Vec2 after = pointer + Vec2{TOOLTIP_DISTANCE, TOOLTIP_DISTANCE};
    // The tooltip's own size is subtracted too, so that its far corner ends short of the pointer.
    // With the pointer at (600, 100) and a size of 200 by 80, "after" is (610, 110) and "before"
    // is (390, 10).
    const Vec2 before = pointer - Vec2{TOOLTIP_DISTANCE, TOOLTIP_DISTANCE} - size;
    // The order is the preference: right and below, then one axis flipped, then both. In the
    // example above, a screen 700 wide has no room on the right, so the second wish, (390, 110),
    // is the first that can fit. If none fits, the last one is used all the same.
    const Vec2 wishes[] = {after, {before.x, after.y}, {after.x, before.y}, before};
    const FreePlace tooltip{{0, 0, size.x, size.y}, {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}, {}};
    return tooltip.First(wishes).value_or(before);
}

}  // namespace

void mcUpgradeGUICls::CreateHeroUpgradePrices() {
    // A ware keeps a function and not a finished offer, because a purchase changes the profile
    // that the offer is worked out from; each call reads it anew.
    for (const HeroRow& row : HERO_ROWS)
        AddWare(Part<SimpleButton>(row.Button), UpgradeRow::Hero, [&row] { return row.Offer(Profile()); });
    // It lies over the skill's button, and takes its place while the skill is locked.
    AddWare(Part<SimpleButton>("unlockStunBtn"), UpgradeRow::Hero,
            [] { return UpgradeOffers::HeroSkill(Profile()); });
}

void mcUpgradeGUICls::CreateTowerUpgradeBtns() {
    const gDataBank& bank = gDataBank::GetInstance();
    int row = 0;
    for (const char* tower : TOWER_TYPES) {
        for (int level = 0; level < NUM_TOWER_UPGRADE_LEVELS; ++level) {
            // The row follows the order of TOWER_TYPES and the column is the upgrade level, both
            // from 0.
            AddGridWare(bank.GetTowerUpgrade(tower, level)->ButtonName, tower, row, level,
                        [tower, level] { return UpgradeOffers::Tower(Profile(), tower, level); });
        }
        ++row;
    }
}

// The row under the towers'.
void mcUpgradeGUICls::CreateGeneralUpgradeBtns() {
    const gDataBank& bank = gDataBank::GetInstance();
    // The towers fill the rows from 0, so their number is the index of the next free row: four
    // towers would take rows 0 to 3 and leave row 4.
    const int row = static_cast<int>(TOWER_TYPES.size());
    for (int level = 0; level < NUM_GENERAL_UPGRADE_LEVELS; ++level) {
        AddGridWare(bank.GetGeneralUpgrade(level)->ButtonName, "General", row, level,
                    [level] { return UpgradeOffers::General(Profile(), level); });
    }
}

void mcUpgradeGUICls::AddGridWare(const std::string& symbol, const std::string& rowName, int row, int column,
                                  std::function<UpgradeOffer()> offer) {
    auto& carrier = Part<Sprite>("towerUpDummy");
    const auto button = Library::Create<SimpleButton>(symbol);
    button->name = rowName + '_' + std::to_string(column);
    // Column 2 of row 1, for example, lies at x = 319 + 77 * 2 = 473 and y = 114 + 61 = 175,
    // counted from the carrier's origin.
    button->SetPosition(TOWER_UPGRADE_BTN_STARTX + TOWER_UPGRADE_BTN_DISTX * column,
                        TOWER_UPGRADE_BTN_Y + TOWER_UPGRADE_BTN_DISTY * row);
    // The button needs its parent before AddWare runs, which puts the glow and the price tag into
    // that same parent.
    carrier.AddChild(button);

    const auto check = Library::Create("sprCheckMark");
    check->SetPosition(button->Position() + CHECK_OFFSET);
    check->mouseEnabled = false;
    carrier.AddChild(check);
    // Only grid wares get a check mark. For the others Check stays null, and UpdateWare tests the
    // row before it touches it.
    AddWare(*button, UpgradeRow::Grid, std::move(offer)).Check = check.get();
}

mcUpgradeGUICls::Ware& mcUpgradeGUICls::AddWare(SimpleButton& button, UpgradeRow row,
                                                std::function<UpgradeOffer()> offer) {
    Sprite& carrier = *button.Parent();
    // Makes a clip as the button's sibling, not its child, so its position is worked out from the
    // button's. It ignores the mouse, and so leaves clicks and hovering to the button.
    const auto addBeside = [&](const char* symbol, const char* suffix, Vec2 offset, int index) {
        const auto clip = std::make_shared<Clip>(symbol);
        clip->name = button.name + suffix;
        clip->SetPosition(button.Position() + offset);
        clip->mouseEnabled = clip->mouseChildren = false;
        carrier.AddChildAt(clip, index);
        return clip.get();
    };
    // The listeners below and the caller keep references to this element. A deque leaves them
    // valid when more wares are added at its end; a vector could move its elements as it grows.
    Ware& ware = m_wares.emplace_back(Ware{.Row = row, .Offer = std::move(offer), .Button = &button});
    // Taking the button's own index pushes the button up by one, so the glow lies behind it. The
    // price tag is added at the end and lies in front.
    ware.Glow = addBeside("mcUpgradeBtnGlow", "_glow", GLOW_OFFSET, carrier.ChildIndex(button));
    ware.PriceTag = addBeside("sprHonorPts", "_price", {TOWERUP_PRICE_OFFSETX, TOWERUP_PRICE_OFFSETY},
                              carrier.NumChildren());

    button.AddListener(EventType::Click, *this, [this, &ware](Event&) { Buy(ware); });
    button.AddListener(EventType::MouseOver, *this, [this, &ware](Event&) { ShowTooltip(ware); });
    // The tooltip is placed anew on each move, and so follows the pointer across the button.
    button.AddListener(EventType::MouseMove, *this, [this, &ware](Event&) { ShowTooltip(ware); });
    button.AddListener(EventType::MouseOut, *this, [this](Event&) { HideTooltip(); });
    return ware;
}

void mcUpgradeGUICls::UpdateDisplay() {
    gGameData& profile = Profile();
    SetHonorPts(profile.HonorPts);
    Part<Clip>("heroPortrait").GotoAndStop(profile.HeroType);
    for (const HeroRow& row : HERO_ROWS) SetText(row.ValueField, row.Offer(profile).Value);
    // Which of the skill's two buttons is visible must be settled before the loop, as UpdateWare
    // reads it to show or hide the glow and the price tag.
    Part("unlockStunBtn").visible = profile.HeroSkillLevel == HERO_SKILL_LOCKED;
    Part("upgradeStunBtn").visible = profile.HeroSkillLevel != HERO_SKILL_LOCKED;
    // All wares are updated, not just one, because their looks depend on the Honor points that
    // they share.
    for (const Ware& ware : m_wares) UpdateWare(ware);
}

// The rules are LookOf's; what lies beside a button shows only with it.
void mcUpgradeGUICls::UpdateWare(const Ware& ware) {
    const UpgradeLook look = UpgradeOffers::LookOf(ware.Offer(), ware.Row, Profile().HonorPts);
    SimpleButton& button = *ware.Button;
    button.colorTransform = look.bGrey ? COLORTRANSF_GREY : COLORTRANSF_DEFAULT;
    // Clicking and hovering are set apart, so that a button which cannot be clicked may still show
    // its tooltip.
    button.enabled = look.bClickable;
    button.mouseEnabled = look.bHoverable;
    ware.Glow->visible = button.visible && look.bGlows;
    ware.PriceTag->visible = button.visible && look.bPriceShown;
    ware.PriceTag->colorTransform = button.colorTransform;
    ware.PriceTag->Child<TextField>("txtHonor").SetText(look.PriceText);
    if (ware.Row == UpgradeRow::Grid) ware.Check->visible = look.bChecked;
}

void mcUpgradeGUICls::Buy(const Ware& ware) {
    gGameData& profile = Profile();
    // Taken once, before Grant changes the profile, so that the price tested is also the price
    // paid. An offer asked for after Grant could already be the next level's.
    const UpgradeOffer offer = ware.Offer();
    if (!offer.CanBeBoughtWith(profile.HonorPts)) return;

    offer.Grant();
    profile.HonorPts -= offer.Price;
    // Saved only when both the upgrade and the payment are in the profile, so that the save holds
    // the two together.
    IGame::Game()->SaveGame(profile.SaveSlot);
    UpdateDisplay();
    // The pointer has not moved, so no mouse event would bring the tooltip up to date with the new
    // offer.
    ShowTooltip(ware);

    SoundMgr::GetInstance().PlayOnce("upgrade");
    m_particleMgr.CreateEmitter(gDataBank::GetInstance().GetEmitterDesc("buyupgrade"),
                                ware.Button->StageBounds().Centre(), 0, *m_sparkles);
}

void mcUpgradeGUICls::ShowTooltip(const Ware& ware) {
    const UpgradeOffer offer = ware.Offer();
    m_tooltip->Child<TextField>("txtTitle").SetText(offer.Title);
    m_tooltip->Child<TextField>("txtDesc").SetText(offer.Description);
    m_tooltip->Child<TextField>("txtPrice").SetText(offer.Price == 0 ? "-" : std::to_string(offer.Price));
    auto& icon = m_tooltip->Child<Sprite>("icon");
    // This method runs on every mouse move; without the clearing, icons would pile up on each
    // other.
    icon.RemoveAllChildren();
    icon.AddChild(Library::Create(ware.Button->ClassName()));

    // The size is measured after the new texts are set, as they may change it.
    m_tooltip->SetPosition(PlaceBeside(MousePosition(), {m_tooltip->Width(), m_tooltip->Height()}));
    AddChild(m_tooltip);
}

void mcUpgradeGUICls::HideTooltip() {
    m_tooltip->RemoveFromParent();
}
