// Starting, loading and saving a profile, and telling the player when that goes wrong.

#include <nlohmann/json.hpp>

#include "core/AchievementMgr.h"
#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "core/SaveRecord.h"
#include "core/SaveSlots.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/Store.h"
#include "platform/display/Stage.h"
#include "screens/mcAchievementPopupCls.h"
#include "screens/mcPopupDialogCls.h"

namespace {

// Saves can follow each other closely, and one notice on screen is enough for all that fail. Without a folder
// to save in the player has been told already.
void ReportFailedSave() {
    constexpr const char* noticeName = "saveFailedNotice";
    if (IGame::GetInstance()->FindChild(noticeName) || !Stores::Get().CanSave()) return;
    mcPopupDialogCls::ShowNotice("Your game could not be saved.\nThe disk may be full or locked.")->name =
        noticeName;
}

void SaveOnline(const gGameData& profile) {
    if (!QuickZemb::bOnZemb || QuickZemb::IsVisitor()) {
        QuickZemb::OnGameSaved(false);
    } else {
        QuickZemb::SaveGame(profile.SaveSlot, SaveRecord::Encode(SaveRecord::Write(profile)));
    }
}

std::string WhatBecameOf(int slot, SaveSlots::LoadResult result) {
    using enum SaveSlots::LoadResult;
    const std::string game = "The game in slot " + std::to_string(slot + 1);
    switch (result) {
    case Damaged: return game + " is damaged.\nIts file was kept under another name.";
    case DamagedLeftInPlace:
        return game + " is damaged.\nIts file could not be moved,\nso it was left as it is.";
    case Unreadable: return game + " cannot be read.\nIts file may not be opened,\nso it was left as it is.";
    case Loaded:
    case Empty: break;
    }
    return "";
}

// Once a run, as soon as the saves are looked at.
void ReportNowhereToSave() {
    if (!Stores::Get().TakeNoFolderReport()) return;
    mcPopupDialogCls::ShowNotice("There is no home folder to save in.\nThis game will not be saved.");
}

}  // namespace

void gGame::RecoverSaveSlot() {
    SaveSlots::RepairOnce();
}

void gGame::NewGame(int slot, bool bOnline) {
    *m_gameData = gGameData();
    m_gameData->SaveSlot = slot;
    m_gameData->bOnlineSlot = bOnline;
    RebuildAchievementMgr();
}

bool gGame::LoadGameData(int slot, gGameData& profile) {
    ReportNowhereToSave();
    const SaveSlots::LoadResult result = SaveSlots::Load(slot, profile);
    if (const std::string notice = WhatBecameOf(slot, result); !notice.empty()) {
        mcPopupDialogCls::ShowNotice(notice);
    }
    return result == SaveSlots::LoadResult::Loaded;
}

bool gGame::LoadGame(int slot) {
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
    m_gameData->SaveSlot = 0;
    m_gameData->bOnlineSlot = true;
    RebuildAchievementMgr();
    return true;
}

// A profile always goes to its own slot.
void gGame::SaveGame(int /*slot*/, bool bOnline) {
    if (m_achievementMgr) {
        m_achievementMgr->CollectAchievementsData(m_gameData->Achievements, m_gameData->AchievementCtrs);
    }
    SaveGame2(*m_gameData, bOnline);
}

void gGame::SaveGame2(const gGameData& profile, bool bOnline) {
    if (profile.bOnlineSlot) {
        // An online profile is saved only when the player asks for it.
        if (bOnline) SaveOnline(profile);
    } else if (!SaveSlots::Save(profile)) {
        ReportFailedSave();
    }
}

void gGame::ClearSaveSlot(int slot) {
    if (!SaveSlots::Clear(slot)) {
        mcPopupDialogCls::ShowNotice("The game could not be deleted.\nThe disk may be full or locked.");
    }
}

void gGame::_SetSaveSlot(int slot) {
    m_gameData->SaveSlot = slot;
}

void gGame::ResetUpgradesAndReturnHonorPts() {
    m_gameData->ResetUpgrades(QuickZemb::bLoggedIn);
}

void gGame::RebuildAchievementMgr() {
    m_achievementMgr = std::make_unique<AchievementMgr>();
    m_achievementMgr->AchievemntObtainedCb = [this](const std::string& name) { OnAchievement(name); };
    m_achievementMgr->AddGameCounters(m_gameData->AchievementCtrs);
    for (const std::string& name : m_gameData->Achievements) m_achievementMgr->AddAchievement(name);
}

void gGame::OnAchievement(const std::string& name) {
    const auto toast = Stage::Get().AddNew<mcAchievementPopupCls>(name);
    toast->SetPosition(SCREEN_HWIDTH, toast->Height() / 2);
    m_dialogMgr->AddDialog(toast, /*bDontPause=*/true);
    SaveGame(m_gameData->SaveSlot);
}
