/*
 * Works the game's screens by waiting until a button can really be clicked, and clears dialogs out
 * of the way meanwhile. Page changes and purchases go through Press, which throws when its
 * patience runs out. Buy also compares the profile before and after, so a click without effect
 * does not pass for a purchase.
 */
#include "dev/players/Menus.h"

#include <stdexcept>
#include <tuple>

#include "core/Constants.h"
#include "core/gGameData.h"
#include "dev/Driver.h"
#include "dev/players/Sight.h"
#include "platform/display/Stage.h"

namespace {

constexpr int GLANCE_STEPS = 5;
constexpr int PATIENCE_STEPS = 60 * FPS;
constexpr int PAGE_TURN_STEPS = 2 * FPS + 10;

}  // namespace

void Menus::StartNewGame() {
    TurnPageWith("mainStartBtn");
    TurnPageWith("slot1Btn");
}

void Menus::ChooseHero(const std::string& heroType) {
    TurnPageWith(heroType == HERO_MAGE ? "mageBtn" : heroType == HERO_ARCHER ? "archerBtn" : "meleeBtn");
}

void Menus::EnterLevel(int level) {
    // The buttons count from 1, so level 0 is "stage1".
    TurnPageWith("stage" + std::to_string(level + 1));
}

void Menus::TurnPageWith(std::string_view button) {
    Press(button);
    m_driver.Wait(PAGE_TURN_STEPS);
}

void Menus::Press(std::string_view button) {
    for (int waited = 0; waited < PATIENCE_STEPS; waited += GLANCE_STEPS) {
        if (IsReady(button)) return m_driver.Click(button);
        // One dialog at most is closed at each glance, and the button is tried again before the
        // next.
        CloseDialog();
        m_driver.Wait(GLANCE_STEPS);
    }
    throw std::runtime_error("the button " + std::string(button) + " cannot be clicked");
}

namespace {

// All that a purchase may change: the honour, unless the upgrade is free, and what it upgrades.
auto Holdings(const gGameData& profile) {
    // A field missing here would make a free upgrade of it look like no purchase, and Buy would
    // throw.
    return std::tuple(profile.HonorPts, profile.TowerLevels, profile.GeneralUpgradeLevel,
                      profile.HeroLevel.HP, profile.HeroLevel.AttackDamage, profile.HeroLevel.Speed,
                      profile.HeroLeadershipLevel, profile.HeroSkillLevel);
}

}  // namespace

void Menus::Buy(std::string_view button) {
    const auto before = Holdings(Sight::Profile());
    Press(button);
    if (Holdings(Sight::Profile()) == before) throw std::runtime_error(std::string(button) + " sold nothing");
}

bool Menus::IsReady(std::string_view button) {
    DisplayObject* object = Driver::FindVisible(button);
    const Sprite* sprite = object ? object->AsSprite() : nullptr;
    // Being visible is not enough: if something else covers the centre, the hit test finds that
    // instead and the button is not ready.
    return sprite && sprite->Contains(Stage::Get().MouseTargetAt(sprite->StageBounds().Centre()));
}

bool Menus::CloseDialog() {
    for (const char* button : {"closeBtn", "okBtn", "backBtn"}) {
        if (!IsReady(button)) continue;
        m_driver.Click(button);
        return true;
    }
    return false;
}
