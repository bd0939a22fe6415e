/*
 * Runs the upgrade screen from its intro to its exit, with the clip's timeline setting the pace.
 * The mouse is shut out until "intro_end"; the exit button shuts it out again and lets the
 * timeline play to the last frame, where ClosedCb is called and the screen destroyed. Resetting
 * and switching heroes both ask first, and both give the points back through
 * OnConfirmResetUpgrades. The sparkles and the ad are added to other parents than this screen, so
 * Destroy removes them separately.
 */
#include "screens/mcUpgradeGUICls.h"

#include <utility>

#include "core/ColorTransforms.h"
#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "platform/BuildSettings.h"
#include "platform/display/Library.h"
#include "platform/services/AdPanel.h"
#include "screens/mcHeroSelectCls.h"
#include "screens/mcPopupDialogCls.h"

namespace {

constexpr int PARTICLE_BLOCK = 5;
constexpr int VIEWS_PER_AD = 8;
constexpr int DEVELOPMENT_HONOR = 10;

constexpr double PULSE_SECONDS = 3;  // and then on to the next dark point
constexpr double PULSE_RATE = 4;     // radians a second
constexpr double PULSE_BRIGHTNESS = 64;
constexpr double PULSE_DARK = 0.1;

gGameData& Profile() {
    return *IGame::Game()->GetGameData();
}

}  // namespace

mcUpgradeGUICls::mcUpgradeGUICls()
    : mcGUI("mcUpgradeGUI"),
      m_particleMgr(PARTICLE_BLOCK),
      m_sparkles(IGame::GetLayer(LAYER_GUI).AddNew<Sprite>()),
      m_tooltip(Library::Create<Sprite>("sprUpgradeTooltip")) {
    m_sparkles->mouseEnabled = m_sparkles->mouseChildren = false;
    m_tooltip->mouseEnabled = m_tooltip->mouseChildren = false;
    OnClick("exitBtn", [this] { OnExitClick(); });
    OnClick("resetBtn", [this] { OnResetClick(); });
    OnClick("switchHeroBtn", [this] { OnSwitchHero(); });
    CreateTowerUpgradeBtns();
    CreateGeneralUpgradeBtns();
    CreateHeroUpgradePrices();
    // This updates every ware, so it comes after the three calls that create them.
    UpdateDisplay();

    mouseChildren = false;
    AddFrameScript("intro_end", [this] { OnIntroFinished(); });
    AddFrameScript(TotalFrames(), [this] { OnExitFinished(); });
    OnEveryFrame([this] { m_particleMgr.Update(SEC_PER_FRAME); });

    const BuildSettings& settings = BuildSettings::Get();
    if (!settings.PUBLIC_BUILD) {
        OnKeyRelease([this](const Event& event) {
            if (event.character != 'H') return;
            Profile().HonorPts += DEVELOPMENT_HONOR;
            UpdateDisplay();
        });
    }
    // The count is static and so goes on from one opening of the screen to the next. It rises only
    // on this portal; the eighth opening shows the ad and starts again from 0.
    if (settings.PORTAL == PORTAL_ADNETWORK && ++_viewCount == VIEWS_PER_AD) {
        _viewCount = 0;
        AdNetworkShowcaseAd();
    }
}

void mcUpgradeGUICls::Destroy() {
    HideTooltip();
    RemoveAd();
    // The pulse's callback refers to a button of this screen, so it must not run on after the
    // screen is gone.
    m_pulse.EndSubscriptions();
    m_particleMgr.Reset();
    m_sparkles->RemoveFromParent();
    mcGUI::Destroy();
}

void mcUpgradeGUICls::OnIntroFinished() {
    mouseChildren = true;
    if (Profile().HonorPts > 0)
        gUtil::OpenTutorial("sprStunUnlockTut", *IGame::GetInstance(), /*bQueue=*/false);
    AnimateSwitchHeroBtn();
}

void mcUpgradeGUICls::AnimateSwitchHeroBtn() {
    const double start = Clock::Milliseconds();
    Clock::Every(1000.0 / FPS, m_pulse, [this, start, &button = Part("switchHeroBtn")] {
        const double seconds = (Clock::Milliseconds() - start) / 1000;
        // The sine is moved into the range 0 to 1, so the brightness starts at 32 and swings
        // between 0 and 64.
        const double offset = (std::sin(PULSE_RATE * seconds) + 1) / 2 * PULSE_BRIGHTNESS;
        button.colorTransform = {.redOffset = offset, .greenOffset = offset, .blueOffset = offset};
        // Stopping only near the dark point avoids a visible jump to the default colour. The limit
        // lies a little above 0 because a frame seldom meets the exact minimum. The first one
        // after three seconds comes at about 4.3 seconds.
        if (seconds >= PULSE_SECONDS && offset <= PULSE_DARK) {
            button.colorTransform = COLORTRANSF_DEFAULT;
            m_pulse.EndSubscriptions();
        }
    });
}

void mcUpgradeGUICls::OnExitClick() {
    mouseChildren = false;
    RemoveAd();
    play();
}

void mcUpgradeGUICls::OnExitFinished() {
    if (ClosedCb) ClosedCb();
    Destroy();
}

void mcUpgradeGUICls::OnResetClick() {
    mcPopupDialogCls::Ask("Reset upgrades and regain Honor points?", *this,
                          [this] { OnConfirmResetUpgrades(); });
}

void mcUpgradeGUICls::OnConfirmResetUpgrades() {
    IGame::Game()->ResetUpgradesAndReturnHonorPts();
    IGame::Game()->SaveGame(Profile().SaveSlot);
    UpdateDisplay();
}

void mcUpgradeGUICls::OnSwitchHero() {
    // Kept so that OnHeroSelectClosed can tell a real switch from choosing the same hero again.
    m_prevHero = Profile().HeroType;
    mcPopupDialogCls::Ask(
        "If you switch heroes, all upgrades will be reset and honor points are returned. Do you want to "
        "proceed?",
        *this, [this] { OnConfirmSwitchHero(); });
}

// This screen stays where it is, under the choice of heroes.
void mcUpgradeGUICls::OnConfirmSwitchHero() {
    StartTransition(
        [this] {
            IGame::GetInstance()->OpenHeroSelection(/*bInGameSwitching=*/true)->CloseCb = [this] {
                OnHeroSelectClosed();
            };
            OpenTransition();
        },
        [this] { DropPage(); });
}

void mcUpgradeGUICls::OnHeroSelectClosed() {
    // Keeping the same hero leaves upgrades and points alone; the mouse is let in again in both
    // cases.
    if (Profile().HeroType != m_prevHero) OnConfirmResetUpgrades();
    mouseChildren = true;
}

void mcUpgradeGUICls::AdNetworkShowcaseAd() {
    m_ad =
        IGame::GetInstance()->AddNew<AdPanel>(AdPanel::Place::Showcase, BuildSettings::Get().AdNetworkGameId);
}

void mcUpgradeGUICls::RemoveAd() {
    // The member is emptied before the removal, so the second call, from Destroy after
    // OnExitClick, finds nothing to do.
    if (m_ad) std::exchange(m_ad, nullptr)->RemoveFromParent();
}
