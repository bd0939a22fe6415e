// Gold, the castle's hit points, and how a battle starts, is lost and is won.

#include <algorithm>

#include "core/AchievementMgr.h"
#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "platform/BuildSettings.h"
#include "platform/display/TextField.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcGameOverCls.h"
#include "screens/mcHUDCls.h"
#include "screens/mcVictoryCls.h"
#include "screens/mcWorldMapCls.h"
#include "towers/gContextMenu.h"
#include "towers/gGameState.h"
#include "towers/gTower.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "units/gUnitSkill.h"
#include "world/gEnemyMgr.h"

namespace {

// The share of the honour that a player who is not logged in to the portal forgoes.
constexpr double GUEST_PENALTY = 0.1;

// Each star of a level pays only the first time that it is won.
int HonorFor(int stars, int previousStars) {
    // A level that had 1 star and is now won with 3 pays for 2; an equal or worse result pays 0,
    // not a negative sum.
    const int honor = std::max(stars - previousStars, 0) * HONOR_PER_STAR;
    // Of 50 honour a guest forgoes 5 and gets 45.
    return QuickZemb::bLoggedIn ? honor : honor - ToInt(honor * GUEST_PENALTY);
}

}  // namespace

int gGame::GetCurMoney() const {
    return m_gameData->CurMoney;
}

// Gold is changed through here so that the HUD and an open menu follow it. Either may be absent.
void gGame::SetCurMoney(int gold) {
    m_gameData->CurMoney = gold;
    if (m_hud) m_hud->SetGold(gold);
    if (m_contextMenu) {
        // The callback is copied before the call, so it outlives the menu if the handler closes or
        // replaces it.
        if (const auto callback = m_contextMenu->GoldChangedCb) callback(*m_contextMenu);
    }
}

int gGame::GetCurHP() const {
    return m_gameData->HP;
}

void gGame::SetCurHP(int hp) {
    m_gameData->HP = hp;
    m_hud->SetHP(hp);
}

int gGame::GetLevelStar(int level) const {
    const std::vector<int>& stars = m_gameData->LevelStars;
    // A level without an entry has 0 stars: with three entries, both 3 and -1 give 0.
    return level >= 0 && level < std::ssize(stars) ? stars[static_cast<std::size_t>(level)] : 0;
}

// A won battle is worth at least 1 star, and a castle exactly on a threshold gets the higher
// number.
int gGame::StarsFor(int castleHP) {
    if (castleHP >= MIN_HP_3STAR) return 3;
    return castleHP >= MIN_HP_2STAR ? 2 : 1;
}

bool gGame::IsGameStarted() const {
    return m_enemyMgr && m_enemyMgr->GetCurWaveNum() > 0;
}

bool gGame::IsPerfectCompletion() const {
    for (int level = 0; level < mcWorldMapCls::NUM_STANDARD_MAPS; ++level) {
        if (GetLevelStar(level) < MAX_STARS) return false;
    }
    return true;
}

void gGame::OnBattleStarted() {
    if (m_gameData->CurLevel == 0) gUtil::OpenTutorial("sprHeroTut");
    // InitSpellBtns left the buttons disabled; their cooldowns run from the start of the battle,
    // not from the loading of the map.
    StartSpellCooldowns();
    if (m_hero) {
        for (const auto& skill : m_hero->GetSkillList()) skill->StartCooldown();
    }
    m_gameState->NotifyGameStarted();

    if (BuildSettings::Get().LOCAL_BUILD) {
        m_duration = 0;
        m_txtTime = IGame::GetLayer(LAYER_GUI).AddNew<TextField>(TextFormat{}, "0");
        m_txtTime->SetPosition(SCREEN_HWIDTH, 0);
    }
}

void gGame::OnUnitDead(gUnit* unit) {
    if (unit->GetParty() == PARTY_ENEMY) {
        const int reward = unit->GetCurUnitDesc().KillReward;
        // BonusKillRewards is a percentage of the reward: 200 gold, a reward of 10 and a bonus of
        // 20 make 212.
        SetCurMoney(ToInt(GetCurMoney() + reward + reward * 0.01 * m_gameData->BonusKillRewards));
    }
    m_gameState->NotifyUnitDead(unit);
    if (QuickZemb::bOnZemb) ++(unit->AsGiant() ? QuickZemb::GiantsKilled : QuickZemb::UnitsKilled);
}

void gGame::OnUnitReachGoal(gUnit* unit) {
    // The damage comes before the enemy manager hears of the unit. If it brings the castle to 0,
    // m_bGameOver is already set and OnGameEnded returns at once, so a defeat cannot turn into a
    // victory.
    ApplyDamageToPlayer(unit->GetCurUnitDesc().CastleDamage);
    if (m_enemyMgr->AllWavesFinished()) m_enemyMgr->NotifyUnitDie();
}

// Lets go of a unit that is about to vanish: the selection, m_hero, its tower and the grid must
// not keep hold of it.
void gGame::OnUnitDestroyed(gUnit* unit) {
    if (unit == GetSelectedUnit()) SelectUnit(nullptr);
    if (unit == m_hero) {
        m_gameState->NotifyUnitDead(unit);
        m_hero = nullptr;
        // A positive timer makes UpdateHero count down to the next hero; the button shows the same
        // time.
        m_heroRespawnTimer = m_gameData->HeroRespawnTime;
        m_hud->heroBtn->StartCooldown(m_heroRespawnTimer);
    }
    if (unit->GetParty() == PARTY_ENEMY) m_enemyMgr->NotifyUnitDie();
    if (unit->_tower) {
        unit->_tower->RemoveUnit(unit);
        unit->_tower = nullptr;
    }
    if (unit->IsInGrid()) m_unitMgr->UnregisterUnit(*unit);
}

void gGame::ApplyDamageToPlayer(int damage) {
    // Enemies still walk behind the result screen, and their damage must not open a second one.
    if (m_bGameOver) return;
    SetCurHP(std::max(GetCurHP() - damage, 0));
    if (GetCurHP() > 0) return;

    EndBattle();
    IGame::GetLayer(LAYER_GUI).AddNew<mcGameOverCls>()->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    if (QuickZemb::bOnZemb) QuickZemb::Submit("Defeats", 1);
}

void gGame::OnGameEnded() {
    if (m_bGameOver) return;
    gGameData& profile = *m_gameData;
    const int stars = StarsFor(profile.HP);
    // The old stars are read before the entry is overwritten, because the honour and the victory
    // screen both depend on the difference.
    const int previousStars = GetLevelStar(profile.CurLevel);

    const auto level = static_cast<std::size_t>(profile.CurLevel);
    // Winning level 4 with a list of two entries grows it to five; the levels between get 0 stars.
    if (profile.LevelStars.size() <= level) profile.LevelStars.resize(level + 1);
    profile.LevelStars[level] = std::max(stars, previousStars);
    // Only a win on the furthest stage opens the next one; a replay leaves CurStage as it is.
    if (profile.CurLevel == profile.CurStage) ++profile.CurStage;

    EndBattle();
    ShowVictory(stars, previousStars);
    profile.HonorPts += HonorFor(stars, previousStars);
    ++profile.NextLevel;
    if (IsPerfectCompletion()) {
        m_achievementMgr->IncrementCounter(ACV_THECHOSENONE, m_dataBank->GetNumLevels());
        if (QuickZemb::bOnZemb) QuickZemb::Submit("Complete100pct", 1);
    }
    // Stars, honour and the achievement counter are all up to date by now, so one save covers
    // them.
    SaveGame(profile.SaveSlot);

    if (QuickZemb::bOnZemb) {
        QuickZemb::Submit("Victories", 1);
        QuickZemb::SubmitStats();
        QuickZemb::SubmitStageStats(profile);
    }
}

// What is left of the battle goes on behind the result screen, but the player no longer commands it.
void gGame::EndBattle() {
    m_bGameOver = true;
    StopMainTheme();
    CancelAiming();
    SetContextMenu(nullptr);
}

void gGame::ShowVictory(int stars, int previousStars) {
    // With 15 honour a star, a guest gets 13.5, and the last value passed to the screen is rounded
    // up to 14.
    const double perStar = HONOR_PER_STAR - (QuickZemb::bLoggedIn ? 0 : GUEST_PENALTY * HONOR_PER_STAR);
    const auto screen = std::make_shared<mcVictoryCls>();
    screen->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    screen->SetInfo(stars, HonorFor(stars, previousStars), previousStars, ToInt(perStar), ToInt(perStar),
                    ToInt(std::ceil(perStar)));
    IGame::GetLayer(LAYER_GUI).AddChild(screen);
}
