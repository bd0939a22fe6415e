/*
 * Keeps counters by name and a set of unlocked achievements. A name has to be added through
 * AddGameCounters or AddCounter before it is counted, because looking up an unknown one throws.
 * IncrementCounter checks the report or the running total against the target and announces through
 * the callback only when the name is new to the set.
 */
#include "core/AchievementMgr.h"

#include <algorithm>
#include <limits>

#include "core/Constants.h"

namespace {

constexpr bool IN_TOTAL = true;
constexpr bool AT_ONCE = false;

constexpr struct {
    const char* Name;
    int Target;
    bool bAccumulative;
} GAME_COUNTERS[] = {
    {ACV_UPUPAWAY, ACV_CTR_UPUPAWAY, AT_ONCE},
    {ACV_WHATGOESUP, ACV_CTR_WHATGOESUP, IN_TOTAL},
    {ACV_KABOOM, ACV_CTR_KABOOM, IN_TOTAL},
    {ACV_STONED, ACV_CTR_STONED, IN_TOTAL},
    {ACV_BURNHAYBURN, ACV_CTR_BURNHAYBURN, IN_TOTAL},
    {ACV_PULLASTUN, ACV_CTR_PULLASTUN, AT_ONCE},
    {ACV_DEATHONAIR, ACV_CTR_DEATHONAIR, IN_TOTAL},
    {ACV_DEATHFROMABOVE, ACV_CTR_DEATHFROMABOVE, IN_TOTAL},
    {ACV_LETSTOAST, ACV_CTR_LETSTOAST, IN_TOTAL},
    {ACV_DEEPIMPACT, ACV_CTR_DEEPIMPACT, IN_TOTAL},
    {ACV_THEGIANTKILLER, ACV_CTR_THEGIANTKILLER, IN_TOTAL},
    {ACV_THECHOSENONE, ACV_CTR_THECHOSENONE, AT_ONCE},
};

}  // namespace

void AchievementMgr::AddGameCounters(const std::map<std::string, int>& savedCounts) {
    for (const auto& [name, target, bAccumulative] : GAME_COUNTERS) {
        const auto saved = savedCounts.find(name);
        AddCounter(name, target, saved == savedCounts.end() ? 0 : saved->second, bAccumulative);
    }
}

void AchievementMgr::AddCounter(const std::string& name, int target, int count, bool bAccumulative) {
    m_counters[name] = {target, count, bAccumulative};
}

void AchievementMgr::AddAchievement(const std::string& name) {
    m_achievements.insert(name);
}

void AchievementMgr::IncrementCounter(const std::string& name, int amount) {
    Counter& counter = m_counters.at(name);
    if (counter.bAccumulative) {
        // The addition stops at the largest int: with 5 left below it, a report of 8 adds 5.
        counter.Counts += std::min(amount, std::numeric_limits<int>::max() - counter.Counts);
    }
    // For a target of 3 to be met at once, two reports of 2 unlock nothing, while a single 3 does.
    if ((counter.bAccumulative ? counter.Counts : amount) < counter.Target) return;

    const bool bNew = m_achievements.insert(name).second;
    // The callback is copied first, so it may replace AchievemntObtainedCb while it runs.
    if (const auto announce = AchievemntObtainedCb; bNew && announce) announce(name);
}

int AchievementMgr::GetCount(const std::string& name) const {
    return m_counters.at(name).Counts;
}

void AchievementMgr::CollectAchievementsData(std::set<std::string>& unlocked,
                                             std::map<std::string, int>& counts) const {
    unlocked.insert(m_achievements.begin(), m_achievements.end());
    for (const auto& [name, counter] : m_counters) counts[name] = counter.Counts;
}
