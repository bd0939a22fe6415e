/*
 * Shows enemy types in eight reusable entries, filled anew for each category and page. The
 * constructor builds the entries and page controls, and from then on ShowPage is the one place
 * that changes m_category and m_iPage. It updates the controls, drops the old portraits and hands
 * the names to FillEntry. An entry's name links the filling to the mouse listeners: when it is
 * empty, hovering and clicking do nothing.
 */
#include "screens/mcBestiaryCls.h"

#include <algorithm>
#include <span>

#include "core/ColorTransforms.h"
#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "engine/vrMovie.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "screens/InterfaceSounds.h"
#include "screens/gButton.h"
#include "screens/mcUnitInfoCls.h"
#include "units/gUnitDesc.h"

namespace {

// The order here is the order in the book. The 23 names take three pages of eight, with seven on
// the last; a 25th name would need a higher NUM_MINION_PAGES.
constexpr const char* MINIONS[] = {
    "Barbarian", "Hyena",        "BarbarianKing",  "GoblinWarrior", "Orc",
    "Ghost",     "Weeant",       "Paratrooper",    "OrcWarchief",   "ParatrooperBig",
    "Imp",       "GoblinArcher", "DarkWizard",     "BazookaBros",   "Necromancer",
    "Skeleton",  "Doppleganger", "SkeletonKing",   "FlyingFish",    "FlyingFishBig",
    "Centaur",   "Minotaur",     "MinotaurWarlord"};
// Giants have no page arrows, so names beyond the eighth could not be reached.
constexpr const char* GIANTS[] = {"Golem",  "Treant", "TrojanHorse", "Mammoth",
                                  "Dragon", "Turtle", "FlyingCastle"};
constexpr int NUM_MINION_PAGES = 3;
constexpr const char* CATEGORY_MINIONS = "MINIONS";
constexpr const char* CATEGORY_GIANTS = "GIANTS";

constexpr int ROWS = 4;
constexpr Vec2 FIRST_SLOT{-287, -109};
constexpr Vec2 SLOT_SPACING{296, 62};
constexpr Vec2 PORTRAIT_INSET{34, 8};  // from the entry's bottom-right corner to the figure's feet
constexpr ColorTransform SLOT_HILITE{1.25, 1.25, 1.25};

constexpr Vec2 BULLETS_START{-33, 138};
constexpr double BULLET_GAP = 10;

}  // namespace

mcBestiaryCls::mcBestiaryCls() : Dialog("mcBestiary") {
    AddControl(OnClick("closeBtn", [this] { Close(); }));
    AddControl(OnClick("leftBtn", [this] { ShowPage(Category::Minions, 0); }));
    AddControl(OnClick("rightBtn", [this] { ShowPage(Category::Giants, 0); }));
    // Entries and page controls have to exist before the first ShowPage, which fills m_slots and
    // uses the arrow pointers.
    for (int slot = 0; slot < NUM_SLOTS; ++slot) AddEntry(slot);
    AddPageControls();
    ShowPage(Category::Minions, 0);

    OnKeyRelease([this](const Event& event) {
        if (event.key == Key::Escape || event.key == Key::Space) Close();
    });
    OnEveryFrame([this] {
        for (const auto& portrait : m_portraits) portrait->Update(SEC_PER_FRAME);
    });
}

// An entry bears the name of the unit that it shows, or none.
void mcBestiaryCls::AddEntry(int slot) {
    // Content() holds the entry. The listeners and m_slots refer to it without owning it, so it
    // has to stay there as long as the dialog uses them.
    Sprite& entry = *Content().AddNew<Clip>("sprBestiaryEntry");
    // Slots run down the first column, then the second: slot 5 is column 1, row 1, at (-287 + 296,
    // -109 + 62) = (9, -47).
    const int column = slot / ROWS;
    entry.SetPosition(FIRST_SLOT + Vec2{SLOT_SPACING.x * column, SLOT_SPACING.y * (slot % ROWS)});
    entry.mouseChildren = false;
    entry.AddListener(EventType::MouseOver, *this, [&entry](Event&) {
        if (!entry.name.empty()) entry.colorTransform = SLOT_HILITE;
    });
    // Pressing ends the highlight just as leaving does.
    for (const EventType type : {EventType::MouseOut, EventType::MouseDown}) {
        entry.AddListener(type, *this, [&entry](Event&) { entry.colorTransform = COLORTRANSF_DEFAULT; });
    }
    entry.AddListener(EventType::Click, *this, [&entry](Event&) {
        // The name is read at the click and not when the listener is made, since the entry shows
        // other units after a page change.
        if (entry.name.empty()) return;
        IGame::GetLayer(LAYER_GUI).AddNew<mcUnitInfoCls>(
            *gDataBank::GetInstance().GetUnitDesc(entry.name, 0));
        PlayInterfaceSound("button_click");
    });
    m_slots.push_back(&entry);
}

void mcBestiaryCls::AddPageControls() {
    for (int page = 0; page < NUM_MINION_PAGES; ++page) {
        Clip& bullet = *Content().AddNew<Clip>("mcPageBullet");
        // The x is a bullet's centre, hence the half width. With bullets 12 wide, the three stand
        // at -27, -5 and 17.
        bullet.SetPosition(BULLETS_START +
                           Vec2{page * (bullet.Width() + BULLET_GAP) + bullet.Width() / 2, 0});
        m_pageBullets.push_back(&bullet);
    }
    // Measured after the bullets are placed, so the right arrow follows their number and width.
    const Rect last = m_pageBullets.back()->ParentBounds();
    m_prevPageBtn = &AddPageArrow("prevPageBtn", {BULLETS_START.x - BULLET_GAP, last.Centre().y}, -1);
    m_nextPageBtn = &AddPageArrow("nextPageBtn", {last.Right() + BULLET_GAP, last.Centre().y}, 1);
}

// The arrow's tail is at `position`.
gButton& mcBestiaryCls::AddPageArrow(const char* arrowName, Vec2 position, int direction) {
    gButton& arrow = *Content().AddNew<gButton>("btnArrow");
    arrow.name = arrowName;
    // The symbol points left and is mirrored for direction 1. Its origin is the tip, so it is
    // moved a full width in its direction to bring the tail to `position`.
    arrow.scaleX = -direction;
    arrow.SetPosition(position + Vec2{direction * arrow.Width(), -arrow.Height() / 2});
    arrow.ClickCb = [this, direction](gButton&) {
        // ShowPage takes the page as given, so the range is kept here. The category is read at the
        // click, not when the arrow is made.
        ShowPage(m_category, std::clamp(m_iPage + direction, 0, NUM_MINION_PAGES - 1));
    };
    AddControl(arrow);
    return arrow;
}

void mcBestiaryCls::ShowPage(Category category, int page) {
    m_category = category;
    m_iPage = page;
    SetText("txtCategory", category == Category::Minions ? CATEGORY_MINIONS : CATEGORY_GIANTS);
    UpdatePageControls();

    // The entries outlive the page, so the old figures are taken off them before the list that
    // drives their animation is emptied.
    for (const auto& portrait : m_portraits) portrait->RemoveFromParent();
    m_portraits.clear();
    using Names = std::span<const char* const>;
    const Names names = category == Category::Minions ? Names(MINIONS) : Names(GIANTS);
    // Page 2 of the minions starts at index 16 and fills seven entries with 16 to 22. The index
    // then equals the size, and the eighth entry is hidden.
    auto index = static_cast<std::size_t>(page * NUM_SLOTS);
    for (Sprite* entry : m_slots) {
        entry->visible = index < names.size();
        if (entry->visible) FillEntry(*entry, names[index++]);
    }
}

void mcBestiaryCls::UpdatePageControls() {
    const bool bMinions = m_category == Category::Minions;
    // The button of the category on show is disabled, so a click cannot reopen it.
    EnableControl(Part<gButton>("leftBtn"), !bMinions);
    EnableControl(Part<gButton>("rightBtn"), bMinions);
    EnableControl(*m_prevPageBtn, m_iPage > 0);
    EnableControl(*m_nextPageBtn, m_iPage < NUM_MINION_PAGES - 1);
    m_prevPageBtn->visible = m_nextPageBtn->visible = bMinions;
    for (int page = 0; Clip * bullet : m_pageBullets) {
        bullet->visible = bMinions;
        // The counter has to advance for every bullet, whether or not it is the active one.
        bullet->GotoAndStop(page++ == m_iPage ? "active" : "inactive");
    }
}

// There are three looks: an unmet type shows question marks and the "unknown" mark, a met giant
// its name and a footprint, and a met minion its name and a walking figure.
void mcBestiaryCls::FillEntry(Sprite& entry, const char* unitName) {
    const bool bMet = IGame::Game()->GetGameData()->EnemiesFound.contains(unitName);
    const auto desc = gDataBank::GetInstance().GetUnitDesc(unitName, 0);
    // An empty name is what keeps an unmet type's card closed, so it has to be set even though the
    // text field already hides the name.
    entry.name = bMet ? unitName : "";
    entry.useHandCursor = bMet;
    entry.Child<TextField>("txtName").SetText(bMet ? desc->DisplayName : "?????");
    entry.Child("unknown").visible = !bMet;
    entry.Child("footprint").visible = bMet && desc->IsGiant();
    if (!bMet || desc->IsGiant()) return;

    // The list shares the figure with the entry so that the frame callback can advance it.
    const auto portrait = m_portraits.emplace_back(Library::Create<vrMovie>(desc->Sprite));
    portrait->name = "portrait";
    // Subtracting the marker's y puts the feet, not the figure's origin, on the line. In an entry
    // 60 high with the marker at 10, y is 60 - 8 - 10 = 42, and the feet stand at 52.
    portrait->SetPosition(entry.Width() - PORTRAIT_INSET.x,
                          entry.Height() - PORTRAIT_INSET.y - portrait->Child(GROUND_MARKER).y);
    portrait->PlayFrom(ANIM_WALK);
    entry.AddChild(portrait);
}

void mcBestiaryCls::OnClosed() {
    if (CloseCb) CloseCb();
}
