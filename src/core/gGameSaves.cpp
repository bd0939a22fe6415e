// Starting, loading and saving a profile, and telling the player when that goes wrong.

#include <nlohmann/json.hpp>

#include "core/AchievementMgr.h"
#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "core/SaveNotices.h"
#include "core/SaveRecord.h"
#include "core/SaveSlots.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/Store.h"
#include "platform/display/Stage.h"
#include "screens/mcAchievementPopupCls.h"
#include "screens/mcPopupDialogCls.h"

namespace {

// Moves the player's profile between m_gameData and its storage, which is a local slot or the
// portal. Starting and loading fill m_gameData first and then rebuild the achievement manager from
// it; saving goes the other way, collecting the achievements into the profile before bOnlineSlot
// decides where it is written. Trouble with a slot or a damaged online save ends in a notice to
// the player. Off the portal, or for a visitor, an online save is answered at once with
// OnGameSaved(false).
void SaveOnline(const gGameData& profile) {
    if (!QuickZemb::bOnZemb || QuickZemb::IsVisitor()) {
        QuickZemb::OnGameSaved(false);
    } else {
        QuickZemb::SaveGame(profile.SaveSlot, SaveRecord::Encode(SaveRecord::Write(profile)));
    }
}

}  // namespace

void gGame::RecoverSaveSlot() {
    SaveSlots::RepairOnce();
}

void gGame::NewGame(int slot, bool bOnline) {
    *m_gameData = gGameData();
    // Slot and flag are set after the reset, which would wipe them. Nothing is written to the slot
    // yet.
    m_gameData->SaveSlot = slot;
    m_gameData->bOnlineSlot = bOnline;
    RebuildAchievementMgr();
}

// A game that starts without the main menu hears here why it keeps no saves.
bool gGame::LoadGameData(int slot, gGameData& profile) {
    IGame::GetInstance()->ReportSaveTroubles();
    const SaveSlots::LoadResult result = SaveSlots::Load(slot, profile);
    const std::string notice = SaveNotices::OfSlot(slot, result, SaveSlots::WhyNotRead(slot));
    if (!notice.empty()) {
        mcPopupDialogCls::ShowNotice(notice);
    }
    return result == SaveSlots::LoadResult::Loaded;
}

bool gGame::LoadGame(int slot) {
    // A slot that yields no profile gets a fresh one under the same number, so m_gameData can be
    // played either way; false tells the caller that the game is new.
    if (!LoadGameData(slot, *m_gameData)) {
        NewGame(slot);
        return false;
    }
    RebuildAchievementMgr();
    if (QuickZemb::bOnZemb) {
        if (IsPerfectCompletion()) QuickZemb::Submit("Complete100pct", 1);
        QuickZemb::SubmitStageStats(*m_gameData);
    }
    return true;
}

bool gGame::LoadOnlineGame(const std::string& text) {
    try {
        SaveRecord::Read(SaveRecord::Decode(text), *m_gameData);
    } catch (const DamagedSave&) {
        mcPopupDialogCls::ShowNotice("This saved game is damaged\nand cannot be loaded.");
        return false;
    }
    // With the flag set, SaveGame2 sends later saves to the portal and leaves the local slots
    // alone.
    m_gameData->SaveSlot = 0;
    m_gameData->bOnlineSlot = true;
    RebuildAchievementMgr();
    return true;
}

// A profile always goes to its own slot.
void gGame::SaveGame(int /*slot*/, bool bOnline) {
    // What was won since the last save is still in the manager and would be missing from the
    // record if it were not collected first.
    if (m_achievementMgr) {
        m_achievementMgr->CollectAchievementsData(m_gameData->Achievements, m_gameData->AchievementCtrs);
    }
    SaveGame2(*m_gameData, bOnline);
}

void gGame::SaveGame2(const gGameData& profile, bool bOnline) {
    if (profile.bOnlineSlot) {
        // An online profile is saved only when the player asks for it.
        if (bOnline) SaveOnline(profile);
    } else {
        const WriteFault fault = SaveSlots::Save(profile);
        SaveNotices::ShowFailedWrite(SaveNotices::YOUR_GAME, fault, SaveSlots::IsLeftAlone(profile.SaveSlot));
    }
}

void gGame::ClearSaveSlot(int slot) {
    const WriteFault fault = SaveSlots::Clear(slot);
    SaveNotices::ShowFailedDeletion(fault, SaveSlots::IsLeftAlone(slot));
}

void gGame::SetSaveSlot(int slot) {
    // SaveGame ignores its slot argument, so this is what redirects later local saves.
    m_gameData->SaveSlot = slot;
}

void gGame::ResetUpgradesAndReturnHonorPts() {
    m_gameData->ResetUpgrades(QuickZemb::bLoggedIn);
}

void gGame::RebuildAchievementMgr() {
    // The manager is replaced whole, so no counter or achievement of the previous profile carries
    // over. m_gameData must already hold the new one.
    m_achievementMgr = std::make_unique<AchievementMgr>();
    m_achievementMgr->AchievemntObtainedCb = [this](const std::string& name) { OnAchievement(name); };
    m_achievementMgr->AddGameCounters(m_gameData->AchievementCtrs);
    for (const std::string& name : m_gameData->Achievements) m_achievementMgr->AddAchievement(name);
}

void gGame::OnAchievement(const std::string& name) {
    const auto toast = Stage::Get().AddNew<mcAchievementPopupCls>(name);
    toast->SetPosition(SCREEN_HWIDTH, toast->Height() / 2);
    m_dialogMgr->AddDialog(toast, /*bDontPause=*/true);
    // Saving at once keeps the achievement even if the battle is never finished.
    SaveGame(m_gameData->SaveSlot);
}
