/*
 * Draws the campaign map from the player's profile and routes its clicks to battles, overlays and
 * the save slot selection. The constructor wires the controls, fills in honour, bonus button and
 * stages, and then shows at most one greeting. A chosen stage is kept in m_selStage while a
 * warning or the page turn runs, and StartStage reads it at the end. Upgrades and achievements
 * send the map's clip to dialog_mode; their closing handlers play it on, and a script on its last
 * frame restores the mouse.
 */
#include "screens/mcWorldMapCls.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/SaveNotices.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "platform/BuildSettings.h"
#include "platform/Store.h"
#include "platform/display/TextField.h"
#include "screens/BetweenLevelsAd.h"
#include "screens/DriftingCloud.h"
#include "screens/WorldMapRules.h"
#include "screens/gButton.h"
#include "screens/mcAchievementsGUICls.h"
#include "screens/mcBestiaryCls.h"
#include "screens/mcLikeAndFollowCls.h"
#include "screens/mcPopupDialogCls.h"
#include "screens/mcUpgradeGUICls.h"

namespace {

static_assert(mcWorldMapCls::NUM_STANDARD_MAPS + mcWorldMapCls::NUM_BONUS_MAPS == NUM_LEVELS);

constexpr double UPGRADE_TUTORIAL_DELAY_MS = 500;
constexpr const char* BONUS_OFFERED = "BonusHonor";  // a store, and its one key

gGameData& Profile() {
    return *IGame::Game()->GetGameData();
}

// Bonus maps take the last indexes: with 14 standard maps, levels 14 and 15 are the bonus ones.
bool IsBonusMap(int level) {
    return level >= mcWorldMapCls::NUM_STANDARD_MAPS;
}

// CurStage itself counts as playable. With CurStage 3, levels 0 to 3 are open and 4 to 13 stay
// locked, while bonus maps are open from the start.
bool IsPlayable(int level) {
    return IsBonusMap(level) || level <= Profile().CurStage;
}

const char* LookOf(int level) {
    if (IsBonusMap(level)) return "bonus";
    if (level == Profile().CurStage) return "current";
    return level < Profile().CurStage ? "passed" : "locked";
}

int StarsShownFor(int level) {
    const gGameData& profile = Profile();
    // LevelStars may hold fewer entries than there are levels, so the index is checked before use.
    // A standard map from CurStage on shows no stars, whatever is stored for it.
    if (level >= std::ssize(profile.LevelStars) || (!IsBonusMap(level) && level >= profile.CurStage))
        return 0;
    return profile.LevelStars[static_cast<std::size_t>(level)];
}

// Whether the world map has offered the Bonus Honor by itself on this machine. A record that says neither is
// set aside as damaged.
Store& BonusRecord() {
    Store& store = Store::Open(BONUS_OFFERED);
    const nlohmann::json& record = store.Data();
    // The type is checked here because TakeTurnToOfferBonus reads the key with value(), which
    // throws on a stored type that does not convert to bool. The contains test comes first, as
    // operator[] on a const json must not be given a missing key.
    if (record.contains(BONUS_OFFERED) && !record[BONUS_OFFERED].is_boolean()) store.SetAside();
    return store;
}

// Once in a run, of a record that could not be used.
void TellOfBonusRecord() {
    Store& store = BonusRecord();
    const std::string notice = SaveNotices::OfBonusRecord(store.TakeTroubleReport(), store.ReadFault());
    if (!notice.empty()) mcPopupDialogCls::ShowNotice(notice);
}

// The offer is made unasked once on a machine, whichever slot gets that far first. While its record cannot be
// read, it may have been made already: it waits for a run that can read the record.
bool TakeTurnToOfferBonus(Store& record) {
    if (record.IsLeftAlone() || record.Data().value(BONUS_OFFERED, false)) return false;
    record.Data()[BONUS_OFFERED] = true;
    // The mark is written before the offer opens. A failed write is passed on for a notice but
    // does not hold the offer back.
    const WriteFault fault = record.Flush();
    SaveNotices::ShowFailedWrite("The Bonus Honor record", fault, record.IsLeftAlone());
    return true;
}

}  // namespace

mcWorldMapCls::mcWorldMapCls() : mcGUI("mcWorldMap"), m_signIn(Part<gButton>("playOnZembBtn"), *this) {
    OnClick("exitBtn", [this] { OnExit(); });
    OnClick("upgradeBtn", [this] { OnUpgrade(); });
    OnClick("achievementsBtn", [this] { OnAchievements(); });
    OnClick("bestiaryBtn", [this] { OnBestiary(); });
    OnClick("bonusHonorBtn", [this] { OnBonusHonor(); });
    for (int level = 0; level < NUM_LEVELS; ++level) {
        StageButton(level).AddListener(EventType::Click, *this,
                                       [this, level](Event&) { OnStartStage(level); });
    }
    AddFrameScript(TotalFrames(), [this] { mouseChildren = true; });
    OnEveryFrame([this] { DriftCloud(Part("cloud")); });
    if (!BuildSettings::Get().PUBLIC_BUILD)
        OnKeyRelease([this](const Event& event) { OnDevelopmentKey(event.character); });

    SetHonorPts(Profile().HonorPts);
    UpdateBonusBtn();
    UpdateStageButtons();
    GreetPlayer();
    TellOfBonusRecord();
    IGame::Game()->PlayMainTheme();
    CountWorldMapView();
}

Clip& mcWorldMapCls::StageButton(int level) const {
    return Part<Clip>("stage" + std::to_string(level + 1));
}

void mcWorldMapCls::UpdateStageButtons() {
    auto& stars = Part<Sprite>("stars");
    // Clearing first lets the method run again, as after the unlock key, without stacking a second
    // set of stars.
    stars.RemoveAllChildren();
    for (int level = 0; level < NUM_LEVELS; ++level) {
        auto& button = dynamic_cast<SimpleButton&>(StageButton(level));
        button.GotoAndStop(LookOf(level));
        button.enabled = IsPlayable(level);
        button.Child<TextField>("txtNumber").SetText(std::to_string(level + 1));
        if (StarsShownFor(level) == 0) continue;

        Clip& won = *stars.AddNew<Clip>("mcMapStar");
        won.GotoAndStop(StarsShownFor(level));
        won.SetPosition(button.x, button.y - won.Height() / 2 - button.Height() / 2);
    }
}

void mcWorldMapCls::OnStartStage(int level) {
    if (!IsPlayable(level)) return;
    m_selStage = level + 1;
    // The warning is for bonus maps only, while NextLevel is below 14. After a refusal m_selStage
    // keeps its value until the next choice overwrites it.
    if (IsBonusMap(level) && Profile().NextLevel < NUM_STANDARD_MAPS) {
        mcPopupDialogCls::Ask(
            "This map is designed for players that have beaten all of the regular maps. Do you want to try "
            "anyway?",
            *this, [this] { ConfirmDifficultyWarning(); });
    } else {
        ConfirmDifficultyWarning();
    }
}

void mcWorldMapCls::ConfirmDifficultyWarning() {
    TurnPageTo([this] { StartStage(); });
}

// Turns the stage number back into a level: level 6 is held as 7 and passed on as 6.
void mcWorldMapCls::StartStage() {
    IGame::Game()->InitGame(m_selStage - 1);
}

void mcWorldMapCls::OnExit() {
    TurnPageTo([this] { ExitToMainMenu(); });
}

void mcWorldMapCls::ExitToMainMenu() {
    IGame::GetInstance()->OpenSaveSlotSelect();
}

void mcWorldMapCls::GreetPlayer() {
    switch (GreetingFor(Profile())) {
    case Greeting::None: return;
    case Greeting::ClickToStart: return ShowClickToStart();
    case Greeting::UpgradeTutorial: return OpenUpgradeTutorialSoon();
    case Greeting::BonusOffer:
        if (TakeTurnToOfferBonus(BonusRecord())) OnBonusHonor();
        return;
    }
}

void mcWorldMapCls::ShowClickToStart() {
    const Clip& first = StageButton(0);
    Clip& hint = *AddNew<Clip>("mcClickToStart");
    // The hint takes no mouse events, so it cannot catch a click meant for the first stage.
    hint.mouseEnabled = hint.mouseChildren = false;
    hint.SetPosition(first.x - hint.Width() / 2, first.y - first.Height() / 2 - hint.Height());
}

void mcWorldMapCls::OpenUpgradeTutorialSoon() {
    Clock::After(UPGRADE_TUTORIAL_DELAY_MS, *this, [this] {
        // A player who is already leaving gets it at the next visit, not over the next screen.
        if (IsTurningPage()) return;
        gUtil::OpenTutorial("sprUpgradeTut", *IGame::GetInstance(), /*bQueue=*/false);
    });
}

// The map's own controls withdraw, and come back when the clip plays on.
void mcWorldMapCls::OpenOverlay(std::shared_ptr<DisplayObject> overlay) {
    // The overlay becomes a sibling of the map, not a child, because the next line shuts the mouse
    // off for all the map's children.
    Parent()->AddChild(std::move(overlay));
    mouseChildren = false;
    GotoAndPlay("dialog_mode");
}

void mcWorldMapCls::OnUpgrade() {
    const auto screen = std::make_shared<mcUpgradeGUICls>();
    screen->ClosedCb = [this] { OnUpgradeClosed(); };
    OpenOverlay(screen);
}

void mcWorldMapCls::OnUpgradeClosed() {
    SetHonorPts(Profile().HonorPts);
    UpdateBonusBtn();
    play();
}

void mcWorldMapCls::OnAchievements() {
    const auto screen = std::make_shared<mcAchievementsGUICls>();
    screen->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    screen->FinishedCb = [this] { OnAchievementsClosed(); };
    OpenOverlay(screen);
}

void mcWorldMapCls::OnAchievementsClosed() {
    play();
}

void mcWorldMapCls::OnBestiary() {
    // Goes to the GUI layer without OpenOverlay, so the map's clip and mouse state stay as they
    // are and no closing handler is needed.
    IGame::GetLayer(LAYER_GUI).AddNew<mcBestiaryCls>()->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
}

void mcWorldMapCls::OnBonusHonor() {
    const auto dialog = IGame::GetInstance()->AddNew<mcLikeAndFollowCls>();
    // The dialog is added to the IGame instance, not to this map, and can outlive it. Both
    // callbacks therefore test a ticket before touching the captured pointer.
    dialog->PaidCb = [this, ticket = MakeTicket()] {
        if (ticket.IsValid()) SetHonorPts(Profile().HonorPts);
    };
    dialog->CloseCb = [this, ticket = MakeTicket()] {
        if (ticket.IsValid()) OnLikeDlgClosed();
    };
}

// Unlike the other closing handlers it does not call play(), since OnBonusHonor never moved the
// clip to dialog_mode.
void mcWorldMapCls::OnLikeDlgClosed() {
    SetHonorPts(Profile().HonorPts);
    UpdateBonusBtn();
}

// Hidden until NextLevel passes 0, and again once the count of taken links reaches NUM_LINKS.
void mcWorldMapCls::UpdateBonusBtn() {
    const gGameData& profile = Profile();
    Part("bonusHonorBtn").visible =
        profile.NextLevel > 0 && mcLikeAndFollowCls::CountTaken(profile) < mcLikeAndFollowCls::NUM_LINKS;
}

void mcWorldMapCls::OnDevelopmentKey(char key) {
    if (IsTurningPage()) return;
    if (key == '/') OnBestiary();
    if (key != 'U') return;

    UnlockEveryStage(Profile());
    IGame::Game()->SaveGame(Profile().SaveSlot);
    UpdateStageButtons();
}
