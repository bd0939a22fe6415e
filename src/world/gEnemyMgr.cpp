/*
 * Keeps the battle's clock, starts its waves and reports when the last enemy is gone. StartWave is
 * reached in two ways: from UpdateTimetable when a wave's delay runs out, or from OnStartWave when
 * a button is pressed, which first pays for an early call or announces the battle's start.
 * m_iCurWave counts the waves started and is also the index of the next one, so NextWave throws
 * once AllWavesFinished is true. Init has to run before Update, which needs the level and the
 * buttons.
 */
#include "world/gEnemyMgr.h"

#include <algorithm>

#include "UnitStates/UnitGuardTower.h"
#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "core/gActorMgr.h"
#include "core/gAutoDeleteMovie.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "engine/gPool.h"
#include "screens/mcHUDCls.h"
#include "screens/mcUnitInfoCls.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/EnemySpawning.h"
#include "world/StartWaveButtons.h"
#include "world/gLevelDesc.h"
#include "world/gNewWaveIndicator.h"
#include "world/gPathNode.h"

namespace {

constexpr double MIN_STARTWAVE_BONUS_TIME = 1;
constexpr double UNIT_CARD_DELAY_MS = 1000;
constexpr int SCROLLING_TUTORIAL_WAVE = 2;

void CreateNewWaveIndicator(const gWaveDesc& wave) {
    std::vector<const gPathNode*> marked;
    for (const gWaveGroup& group : wave.WaveGroups) {
        const gPathNode& entry = EntryNodeOf(group);
        // Groups that share an entry get one indicator between them.
        if (std::ranges::count(marked, &entry) > 0) continue;
        marked.push_back(&entry);
        IGame::Game()->GetActorMgr()->Spawn<gNewWaveIndicator>().InitWaveIndicator(entry.Position);
    }
}

// The player is owed a kind's card until it has come into view, and that is saved at once, so that one never
// seen is not lost: it comes at the next meeting. One that was waiting as its battle was won or lost would
// come into view under the result: it goes unseen.
bool MarkCardSeen(const std::string& kind) {
    gGame& game = *IGame::Game();
    if (game.IsGameOver()) return false;
    gGameData& profile = *game.GetGameData();
    // The erase count is 0 for a kind that was not owed, so the game is saved only when the list
    // has changed.
    if (profile.UnitCardsDue.erase(kind) > 0) game.SaveGame(profile.SaveSlot);
    return true;
}

}  // namespace

gEnemyMgr::gEnemyMgr() = default;
gEnemyMgr::~gEnemyMgr() = default;

void gEnemyMgr::Init(gLevelDesc* levelDesc) {
    m_levelDesc = levelDesc;
    m_startWaveBtns = std::make_unique<StartWaveButtons>([this](Vec2 position) { OnStartWave(position); });
    // A level with no waves gets no button, since NextWave would throw.
    if (!AllWavesFinished()) CreateStartWaveBtn();
    IGame::Game()->GetHUD()->SetWaveNum(0, NumWaves());
}

void gEnemyMgr::Destroy() {
    m_lifetime.EndSubscriptions();
    if (m_startWaveBtns) m_startWaveBtns->DeleteStartWaveBtns();
}

void gEnemyMgr::Update() {
    if (GetState() == STATE_WAITING && !IGame::Game()->IsGameOver()) UpdateTimetable();
    m_startWaveBtns->Update();

    if (m_endGameDelay > 0) {
        m_endGameDelay -= Time::fixedDeltaTime;
        // Makes the check that NotifyUnitDie put off. If an enemy still lives now, its death
        // brings the next one.
        if (m_endGameDelay <= 0) NotifyUnitDie();
    }
}

void gEnemyMgr::UpdateTimetable() {
    m_secSinceLastWave += Time::fixedDeltaTime;
    if (AllWavesFinished()) return;

    const double remaining = SecondsToNextWave();
    if (remaining <= 0) {
        // Comes before StartWave, after which NextWave is already the following wave.
        CreateNewWaveIndicator(NextWave());
        StartWave();
        return;
    }
    if (remaining <= STARTWAVE_BTN_TIME) CreateStartWaveBtn();
    // Runs from 0 as the buttons appear to 1 as the wave starts: shown with 7 seconds left, at 3.5
    // it is 1 - 3.5 / 7 = 0.5.
    if (m_startWaveBtns->AreShown()) m_startWaveBtns->SetRadialTimer(1 - remaining / m_waveBtnCreationTime);
}

void gEnemyMgr::CallNextWave() {
    m_startWaveBtns->PressFirst();
}

bool gEnemyMgr::CanCallNextWave() const {
    return m_startWaveBtns->AreShown();
}

void gEnemyMgr::NotifyUnitDie() {
    if (EnemyExist()) return;
    if (!AllWavesFinished()) {
        // With the field clear, the player need not wait.
        CreateStartWaveBtn();
    } else if (!IsEndDelayed() && OnGameEnded) {
        OnGameEnded();
    }
}

void gEnemyMgr::DelayEndGame(double seconds) {
    // Requests overlap and do not add up: with 2 seconds left, a new one of 5 gives 5, not 7.
    m_endGameDelay = std::max(m_endGameDelay, seconds);
}

bool gEnemyMgr::EnemyExist() const {
    return std::ranges::any_of(IGame::Game()->GetUnitMgr()->GetUnits(), [](const gUnit* unit) {
        return unit->GetParty() == PARTY_ENEMY && !unit->IsDeadOrDeleted() &&
               !unit->IsInState<UnitGuardTower>();
    });
}

bool gEnemyMgr::AllWavesFinished() const {
    return m_iCurWave >= NumWaves();
}

void gEnemyMgr::ShowUnitInfoDlg(const gUnitDesc& desc) {
    if (IGame::Game()->IsGameOver()) return;
    const auto card = std::make_shared<mcUnitInfoCls>(desc);
    card->ComesIntoViewCb = [kind = desc.Name] { return MarkCardSeen(kind); };
    IGame::Game()->GetDialogMgr()->AddDialog(card);
    IGame::GetLayer(LAYER_GUI).AddChild(card);
}

int gEnemyMgr::NumWaves() const {
    return static_cast<int>(m_levelDesc->WaveDescs.size());
}

const gWaveDesc& gEnemyMgr::NextWave() const {
    return m_levelDesc->WaveDescs.at(static_cast<std::size_t>(m_iCurWave));
}

double gEnemyMgr::SecondsToNextWave() const {
    return NextWave().Delay - m_secSinceLastWave;
}

void gEnemyMgr::CreateStartWaveBtn() {
    // UpdateTimetable calls this at every step near a wave; going on would set
    // m_waveBtnCreationTime anew and hold the timer at 0.
    if (m_startWaveBtns->AreShown()) return;
    m_startWaveBtns->Show(NextWave());
    m_waveBtnCreationTime = SecondsToNextWave();
}

void gEnemyMgr::OnStartWave(Vec2 buttonPosition) {
    if (GetState() == STATE_WAITING) {
        PayForEarlyCall(buttonPosition);
    } else if (BattleStartCb) {
        BattleStartCb();
    }
    StartWave();
}

void gEnemyMgr::PayForEarlyCall(Vec2 buttonPosition) {
    gGame& game = *IGame::Game();
    const double remaining = SecondsToNextWave();
    game.AddSpellCooldown(remaining);

    // With 7 seconds left 5 are paid, with 0.4 left 1. The spell cooldown above took the time
    // uncapped.
    const double paidSeconds = std::clamp(remaining, MIN_STARTWAVE_BONUS_TIME, MAX_STARTWAVE_BONUS_TIME);
    const int gold = ToInt(paidSeconds * CALLWAVE_GOLD_PER_SEC);
    game.SetCurMoney(game.GetCurMoney() + gold);
    SoundMgr::GetInstance().PlayOnce("coins");

    vrMovie& label = *gUtil::ShowBonusGold(gold, LAYER_GUI, buttonPosition).GetMovie();
    const Rect bounds = label.ParentBounds();
    // Draws the label back by as much as it sticks out; the overhang is negative for one that
    // fits, and max makes that 0.
    label.x -= std::max(bounds.Right() - SCREEN_WIDTH, 0.0);
    label.y -= std::max(bounds.Bottom() - SCREEN_HEIGHT, 0.0);
}

void gEnemyMgr::StartWave() {
    IGame::Game()->GetHUD()->SetWaveNum(m_iCurWave + 1, NumWaves());
    // The card of an enemy type that the player has not seen yet follows a moment after the wave, once in a
    // battle.
    for (const auto& kind : CreateWave(NextWave(), m_iCurWave == NumWaves() - 1)) {
        if (!m_cardsOnTheirWay.insert(kind->Name).second) continue;
        // Bound to m_lifetime, so a card still waiting is dropped by Destroy.
        Clock::After(UNIT_CARD_DELAY_MS, m_lifetime, [this, kind] { ShowUnitInfoDlg(*kind); });
    }
    // The count is raised below, so index 2 is the third wave.
    if (m_iCurWave == SCROLLING_TUTORIAL_WAVE) gUtil::OpenTutorial("sprScrollingTut");

    ++m_iCurWave;
    m_secSinceLastWave = 0;
    // Until this clears the buttons, CreateStartWaveBtn returns early and the next wave would get
    // none.
    m_startWaveBtns->DeleteStartWaveBtns();
    gPool::GetInstance().Shrink();
    if (QuickZemb::bOnZemb) QuickZemb::SubmitStats();
}
