#pragma once

#include "screens/PortalSignIn.h"
#include "screens/mcGUI.h"

// The hub of the campaign: a stage for every battle with the stars won there, and the way to the upgrades,
// the achievements and the bestiary. Every visit makes a new one.
class mcWorldMapCls : public mcGUI {
public:
    static constexpr int NUM_STANDARD_MAPS = 14;
    static constexpr int NUM_BONUS_MAPS = 2;

    mcWorldMapCls();

    void SetHonorPts(int points) { SetNumber("txtHonorPts", points); }

private:
    // Levels count from 0.
    Clip& StageButton(int level) const;
    void UpdateStageButtons();
    void OnStartStage(int level);
    void ConfirmDifficultyWarning();
    void StartStage();
    void OnExit();
    void ExitToMainMenu();

    void GreetPlayer();
    void ShowClickToStart();
    void OpenUpgradeTutorialSoon();
    void OpenOverlay(std::shared_ptr<DisplayObject> overlay);
    void OnUpgrade();
    void OnUpgradeClosed();
    void OnAchievements();
    void OnAchievementsClosed();
    void OnBestiary();
    void OnBonusHonor();
    void OnLikeDlgClosed();
    void UpdateBonusBtn();
    void OnDevelopmentKey(char key);

    PortalSignIn m_signIn;
    int m_selStage = -1;  // counts from 1
};
