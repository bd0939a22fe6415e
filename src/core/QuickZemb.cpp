/*
 * Keeps the one connection to the portal and passes saves, save browsing and statistics through
 * it. connectToZemb creates the client in a delayed call, subscribes, connects and reads the user
 * before it calls back; Disconnect undoes this. Api guards the client: the calls that go through
 * it throw while there is none. The kill counters build up until SubmitStats sends and clears
 * them.
 */
#include "core/QuickZemb.h"

#include <algorithm>
#include <utility>

#include "core/gGameData.h"
#include "platform/BuildSettings.h"
#include "platform/Clock.h"
#include "platform/services/PortalClient.h"
#include "screens/mcPopupDialogCls.h"

namespace {

constexpr const char* SAVE_SLOT_TYPE = "SaveSlot";

Lifetime connection;
std::unique_ptr<PortalClient> api;
QuickZemb::PickCallback LoadSaveSlotCb;

void ReadUser() {
    QuickZemb::userName = api->readUserName();
    QuickZemb::userId = api->readUserId();
    QuickZemb::userToken = api->readToken();
}

void OnLoadSaveSlot(const PortalClient::Item& item) {
    // The stored callback is cleared before it runs, so it fires once for a request and may itself
    // start another browse without losing the new callback.
    if (const auto pickedCb = std::exchange(LoadSaveSlotCb, nullptr)) pickedCb(item.label, item.content);
}

}  // namespace

void QuickZemb::connectToZemb(std::function<void()> connectedCb) {
    Clock::After(0, connection, [connectedCb = std::move(connectedCb)] {
        auto folder = PortalFolder::Open(BuildSettings::Get().ZembriaApiPath);
        if (!folder) return;
        api = std::make_unique<PortalClient>(std::move(*folder));
        api->onItemPicked(SAVE_SLOT_TYPE, OnLoadSaveSlot);
        // Whoever signs in later must not go on saving under a guest's name.
        api->onLogin(connection, ReadUser);
        api->connect();
        // The user is read here too, so that connectedCb finds the name, id and token filled in.
        ReadUser();
        if (connectedCb) connectedCb();
    });
}

void QuickZemb::Disconnect() {
    // Subscriptions end before the client goes, because ReadUser dereferences api without a check.
    connection.EndSubscriptions();
    api = nullptr;
    LoadSaveSlotCb = nullptr;
    bOnZemb = bLoggedIn = false;
    userName = userId = userToken = "";
    ResetStats();
}

PortalClient& QuickZemb::Api() {
    if (!api) throw std::logic_error("The portal is not connected");
    return *api;
}

bool QuickZemb::IsVisitor() {
    return Api().isVisitor();
}

void QuickZemb::BrowseSaveSlots(PickCallback pickedCb) {
    LoadSaveSlotCb = std::move(pickedCb);
    Api().browse(SAVE_SLOT_TYPE);
}

// The slot number plays no part; the save goes out with the user's name.
void QuickZemb::SaveGame(int /*slot*/, const std::string& text) {
    Api().save(SAVE_SLOT_TYPE, text, userName, OnGameSaved);
}

void QuickZemb::OnGameSaved(bool bSuccess) {
    if (bSuccess) return;
    mcPopupDialogCls::ShowNotice(
        "Attempt to save game on server is unsuccesful. Please make sure that you're logged in.");
}

void QuickZemb::Submit(const std::string& statistic, int value) {
    Api().submit(statistic, value);
}

void QuickZemb::SubmitStats() {
    for (const auto& [statistic, count] : {std::pair{"Kills", UnitsKilled},
                                           {"GiantsKilled", GiantsKilled},
                                           {"MeteorKillCount", KillsWithMeteor},
                                           {"EnemiesBlown", UnitsBlownByWind}}) {
        if (count != 0) Submit(statistic, count);
    }
    ResetStats();
}

void QuickZemb::SubmitStageStats(const gGameData& profile) {
    const auto& stars = profile.LevelStars;
    // Stars of {1, 0, 2} submit 2 for MapsCompleted, as 0 counts as not won. Unlike SubmitStats,
    // this sends zero counts too.
    Submit("MapsCompleted", static_cast<int>(std::ranges::count_if(stars, [](int won) { return won > 0; })));
    Submit("Finish3Stars", static_cast<int>(std::ranges::count(stars, MAX_STARS)));
}

void QuickZemb::ResetStats() {
    UnitsKilled = GiantsKilled = KillsWithMeteor = UnitsBlownByWind = 0;
}
