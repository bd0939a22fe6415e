#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

// Counts the player's deeds and unlocks each achievement once. An accumulative achievement unlocks when its
// running total reaches the target, any other when a single report does.
class AchievementMgr {
public:
    // Adds the game's twelve counters, each going on from its saved count, if it has one.
    void AddGameCounters(const std::map<std::string, int>& savedCounts);
    void AddCounter(const std::string& name, int target, int count, bool bAccumulative);
    // Marks the achievement as unlocked without announcing it.
    void AddAchievement(const std::string& name);

    void IncrementCounter(const std::string& name, int amount);
    int GetCount(const std::string& name) const;
    void CollectAchievementsData(std::set<std::string>& unlocked, std::map<std::string, int>& counts) const;

    std::function<void(const std::string&)> AchievemntObtainedCb;

private:
    struct Counter {
        int Target = 0;
        int Counts = 0;
        bool bAccumulative = false;
    };

    std::map<std::string, Counter> m_counters;
    std::set<std::string> m_achievements;
};
