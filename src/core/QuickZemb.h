#pragma once

#include <functional>
#include <memory>
#include <string>

class gGameData;
class PortalClient;

// The sponsoring portal: its user, the game's statistics and the online save slots. Callers ask bOnZemb first
// and leave the rest alone while it is false.
class QuickZemb {
public:
    using PickCallback = std::function<void(const std::string& label, const std::string& content)>;

    QuickZemb() = delete;

    // Calls back between frames, or never if the portal cannot be reached.
    static void connectToZemb(std::function<void()> connectedCb);
    // Forgets the portal and all that was counted, at the end of a run.
    static void Disconnect();

    static PortalClient& Api();
    static bool IsVisitor();

    // Lets the user pick one of their saved games. A later call replaces the callback.
    static void BrowseSaveSlots(PickCallback pickedCb);
    // Keeps the text as the user's saved game. The portal's answer goes to OnGameSaved.
    static void SaveGame(int slot, const std::string& text);
    // Tells the player of a failure.
    static void OnGameSaved(bool bSuccess);

    static void Submit(const std::string& statistic, int value);
    // Submits those of the battle's counters that are not 0, and resets them.
    static void SubmitStats();
    static void SubmitStageStats(const gGameData& profile);
    static void ResetStats();

    static inline bool bOnZemb = false;
    static inline bool bLoggedIn = false;
    static inline std::string userName;
    static inline std::string userId;
    static inline std::string userToken;

    static inline int UnitsKilled = 0;
    static inline int GiantsKilled = 0;
    static inline int KillsWithMeteor = 0;
    static inline int UnitsBlownByWind = 0;
};
