#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Vec2.h"

class gLevelDesc;
class gUnit;
class gUnitDesc;
class StartWaveButtons;
struct gWaveDesc;

// The battle's timetable. The player starts the first wave; each later one starts a fixed time after the one
// before, or sooner when the player calls it, which pays. The scheduler also decides when the battle is won.
class gEnemyMgr {
public:
    static constexpr double STARTWAVE_BTN_TIME = 7;        // the buttons appear this long before a wave
    static constexpr double MAX_STARTWAVE_BONUS_TIME = 5;  // the most seconds that an early call is paid for

    gEnemyMgr();
    ~gEnemyMgr();

    std::function<void()> OnGameEnded;
    std::function<void()> BattleStartCb;

    void Init(gLevelDesc* levelDesc);
    void Update();
    void Destroy();

    // Acts as a click on the first start-wave button, if any is shown.
    void CallNextWave();
    bool CanCallNextWave() const;
    // To be called whenever an enemy has left play.
    void NotifyUnitDie();
    // The battle cannot be won for at least this long: more enemies are about to appear.
    void DelayEndGame(double seconds);
    bool IsEndDelayed() const { return m_endGameDelay > 0; }

    // Guards at their posts do not count.
    bool EnemyExist() const;
    bool AllWavesFinished() const;
    // How many waves have started.
    int GetCurWaveNum() const { return m_iCurWave; }
    gLevelDesc* GetLevelDesc() const { return m_levelDesc; }

    // Queues the card that introduces an enemy type, unless the battle is over. Once it comes into view, the
    // player is no longer owed it.
    void ShowUnitInfoDlg(const gUnitDesc& desc);

private:
    enum WaveState { STATE_WAITING, STATE_WAIT_START };

    // Before the first wave no clock runs, and the first button is the start of the battle.
    WaveState GetState() const { return m_iCurWave == 0 ? STATE_WAIT_START : STATE_WAITING; }
    int NumWaves() const;
    const gWaveDesc& NextWave() const;
    double SecondsToNextWave() const;
    void CreateStartWaveBtn();
    void UpdateTimetable();
    void OnStartWave(Vec2 buttonPosition);
    void PayForEarlyCall(Vec2 buttonPosition);
    void StartWave();

    Lifetime m_lifetime;
    gLevelDesc* m_levelDesc = nullptr;
    std::set<std::string> m_cardsOnTheirWay;  // the kinds whose card this battle has opened
    std::unique_ptr<StartWaveButtons> m_startWaveBtns;
    int m_iCurWave = 0;
    double m_secSinceLastWave = 0;
    double m_waveBtnCreationTime = 0;  // the seconds that were left when the buttons appeared
    double m_endGameDelay = 0;
};
