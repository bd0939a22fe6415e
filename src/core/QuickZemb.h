#pragma once

#include <string>

class gGameData;

// The sponsoring portal: its user, the game's statistics and the online save slots. Callers ask bOnZemb first
// and leave the rest alone while it is false.
class QuickZemb {
public:
    QuickZemb() = delete;

    static bool IsVisitor();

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

    static inline int UnitsKilled = 0;
    static inline int GiantsKilled = 0;
    static inline int KillsWithMeteor = 0;
    static inline int UnitsBlownByWind = 0;
};
