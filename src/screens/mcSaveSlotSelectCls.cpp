/*
 * Fills the slot cards from the stored profiles and turns clicks on them into starting, continuing
 * or clearing a game. Every choice that leaves the screen goes through TurnPageTo, which is given
 * the function that opens the next screen. When QuickZemb::bOnZemb is set, two more buttons lead
 * to online games, and both turn guests away to the sign-in first.
 */
#include "screens/mcSaveSlotSelectCls.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/display/TextField.h"
#include "platform/services/PortalClient.h"
#include "screens/TextButton.h"
#include "screens/mcPopupDialogCls.h"
#include "screens/mcWorldMapCls.h"

namespace {

constexpr double ONLINE_FONT_SIZE = BUTTON_FONT_SIZE - 5;
constexpr double ONLINE_BTN_X = -SCREEN_HWIDTH + 20;
constexpr double ONLINE_BTN_GAP = 5;

// Per cent of the stars of the regular maps.
int CompletionOf(const gGameData& profile) {
    constexpr int numMaps = mcWorldMapCls::NUM_STANDARD_MAPS;
    const auto regular =
        std::span(profile.LevelStars).first(std::min<std::size_t>(profile.LevelStars.size(), numMaps));
    // Multiplying before the integer division keeps the fraction until the end, and the result is
    // rounded down: if the maps held 120 stars in all, 50 of them would give 5000 / 120 = 41.
    return std::min(std::accumulate(regular.begin(), regular.end(), 0) * 100 / (numMaps * MAX_STARS), 100);
}

void StartGame(int slot) {
    if (IGame::Game()->LoadGame(slot)) {
        IGame::GetInstance()->OpenWorldMap();
    } else {
        IGame::GetInstance()->OpenHeroSelection();
    }
}

// A guest is asked to sign in instead.
bool RequireSignIn() {
    // The answer is read before the sign-in opens, so a guest gets false even if the sign-in
    // succeeds, and has to click the button again.
    const bool bGuest = QuickZemb::IsVisitor();
    if (bGuest) QuickZemb::Api().showSignIn();
    return !bGuest;
}

}  // namespace

mcSaveSlotSelectCls::mcSaveSlotSelectCls() : mcGUI("mcSaveSlotSelect") {
    for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
        Clip& card = Slot(slot);
        card.useHandCursor = true;
        // The slot number is captured by value, because the loop's variable is gone by the time of
        // a click.
        card.AddListener(EventType::Click, *this, [this, slot](Event& event) { OnSlotClick(slot, event); });
        card.AddListener(EventType::RollOver, *this, [&card](Event&) { card.Child("glow").visible = true; });
        card.AddListener(EventType::RollOut, *this, [&card](Event&) { card.Child("glow").visible = false; });
        InitSlot(slot);
    }
    OnClick("exitBtn", [this] { TurnPageTo(ExitSlotSelect); });
    if (QuickZemb::bOnZemb) AddOnlineButtons();
}

Clip& mcSaveSlotSelectCls::Slot(int slot) const {
    // Slots count from 0 in the code and from 1 in the clips' names: slot 0 is "slot1Btn".
    return Part<Clip>("slot" + std::to_string(slot + 1) + "Btn");
}

void mcSaveSlotSelectCls::InitSlot(int slot) {
    Clip& card = Slot(slot);
    gGameData profile;
    const bool bSaved = gGame::LoadGameData(slot, profile);
    // The card is turned to its frame before its portrait and texts are looked up. An empty slot
    // has no profile to show and stops there.
    card.GotoAndStop(bSaved ? "saved" : "empty");
    if (!bSaved) return;
    card.Child<Clip>("portrait").GotoAndStop(profile.HeroType);
    card.Child<TextField>("txtCompletion").SetText(std::to_string(CompletionOf(profile)) + '%');
    card.Child<TextField>("txtHonor").SetText(std::to_string(profile.HonorPts));
    card.Child<TextField>("txtStars").SetText(std::to_string(profile.CountTotalStars()));
}

void mcSaveSlotSelectCls::OnSlotClick(int slot, const Event& event) {
    // The listener sits on the whole card, so a click on its clear button arrives here as well;
    // the target's name tells the two apart.
    if (event.target->name != "clearBtn") {
        TurnPageTo([slot] { StartGame(slot); });
        return;
    }
    // The slot is cleared only from the dialog's callback. InitSlot then reads it again, which
    // brings the card to its "empty" frame.
    mcPopupDialogCls::Ask("Delete saved game?", *this, [this, slot] {
        IGame::Game()->ClearSaveSlot(slot);
        InitSlot(slot);
    });
}

void mcSaveSlotSelectCls::AddOnlineButtons() {
    // This edge moves up from the bottom of the screen, so the button added first lies lowest.
    // With buttons 30 high, their tops lie 35 and 70 above the edge.
    double bottom = SCREEN_HHEIGHT;
    const auto add = [&](const char* buttonName, const char* caption, std::function<void()> action) {
        const auto button = AddNew<TextButton>("btnWood");
        button->name = buttonName;
        button->SetText(caption, ONLINE_FONT_SIZE);
        bottom -= button->Height() + ONLINE_BTN_GAP;
        button->SetPosition(ONLINE_BTN_X, bottom);
        // OnClick is given the name and not the button, so the name must be set before this.
        OnClick(buttonName, std::move(action));
    };
    add("loadOnlineBtn", "Load Online Slots", [this] { OnLoadOnlineClick(); });
    add("newOnlineBtn", "New Online Slot", [this] { OnNewOnlineClick(); });
}

void mcSaveSlotSelectCls::OnLoadOnlineClick() {
    if (!RequireSignIn()) return;
    QuickZemb::BrowseSaveSlots(
        [this, ticket = MakeTicket()](const std::string& label, const std::string& content) {
            // The answer may come when this screen is gone or already leaving. The ticket is
            // tested first, so that no member is touched once it is invalid.
            if (ticket.IsValid() && !IsTurningPage()) OnOnlineSlotPicked(label, content);
        });
}

void mcSaveSlotSelectCls::OnOnlineSlotPicked(const std::string& label, const std::string& content) {
    if (label != QuickZemb::userName) {
        mcPopupDialogCls::ShowNotice(
            "This saved game is not created by you.\nYou can only play your own saved games.");
    } else if (IGame::Game()->LoadOnlineGame(content)) {
        TurnPageTo(StartOnlineSlotGame);
    }
}

void mcSaveSlotSelectCls::OnNewOnlineClick() {
    if (!RequireSignIn()) return;
    TurnPageTo(NewOnlineSlotGame);
}

void mcSaveSlotSelectCls::ExitSlotSelect() {
    IGame::GetInstance()->OpenMainMenu();
}

void mcSaveSlotSelectCls::StartOnlineSlotGame() {
    IGame::GetInstance()->OpenWorldMap();
}

void mcSaveSlotSelectCls::NewOnlineSlotGame() {
    // A loaded online game exists before the page turns, but a new one is made only here, and must
    // be there before the hero is chosen.
    IGame::Game()->NewGame(0, /*bOnline=*/true);
    IGame::GetInstance()->OpenHeroSelection();
}
