/*
 * Small helpers that turn game events into achievement counts, fall damage and sound.
 */
#include "units/UnitEffects.h"

#include <algorithm>

#include "core/AchievementMgr.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "platform/Numbers.h"

namespace UnitEffects {

void CountDeed(const std::string& achievement, int amount) {
    IGame::Game()->GetAchievementMgr()->IncrementCounter(achievement, amount);
}

int FallDamage(double height) {
    // A drop of exactly the minimum height already hurts.
    return height >= MIN_DAMAGING_FALL_HEIGHT ? ToInt(height * DAMAGE_PER_FALL_HEIGHT) : 0;
}

void PlayBodyFall(double height) {
    constexpr double LOUDEST_HEIGHT = 50;
    if (height <= 0) return;
    if (const auto sound = SoundMgr::GetInstance().PlaySound("body_fall")) {
        // A drop of 25 plays at half volume; from 50 upwards the volume stays at 1.
        sound->SetVolume(std::min(1.0, height / LOUDEST_HEIGHT));
    }
}

}  // namespace UnitEffects
