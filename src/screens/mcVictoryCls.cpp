/*
 * Runs the victory screen as a chain of timeline events. The intro_end label lights the first
 * star, each star's clip starts the next one, and the call after the last star starts the honour
 * count. A frame handler moves the floating honour tags and advances the count, which ends by
 * itself or at a click. SetInfo has to come before the clip reaches intro_end, because the chain
 * reads the star and honour values from there on.
 */
#include "screens/mcVictoryCls.h"

#include <algorithm>
#include <utility>

#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "platform/Numbers.h"
#include "platform/display/TextField.h"
#include "screens/TextButton.h"

namespace {

constexpr double HONOR_COUNTER_SPEED = 10.0 / FPS;  // the least
constexpr double COUNTING_SECONDS = 2;
constexpr double PULSE_RATE = 30;  // radians a second
constexpr double PULSE_DEPTH = 0.1;

constexpr int STAR_LIT_FRAME = 12;
constexpr double TAG_OFFSET_X = -3;
constexpr double TAG_RISE = 10.0 / FPS;
// Takes a tag from scale 0 to 1 in 0.2 seconds of frames; the fade uses the same step for alpha.
constexpr double TAG_GROWTH = 1 / 0.2 / FPS;
constexpr double TAG_FADE_Y = -10;
constexpr double BOTTOM_MARGIN = 5;

}  // namespace

mcVictoryCls::mcVictoryCls() : ResultScreen("mcVictory", "victory_theme") {
    OnClick("resumeBtn", "continue", [this] { Leave(QuitGame); }).mouseEnabled = false;
    OnClick("retryBtn", "retry", [this] { Leave(RetryGame); }).mouseEnabled = false;
    if (IGame::Game()->GetGameData()->bOnlineSlot && QuickZemb::bOnZemb) AddOnlineSaveButton();

    Part("txtHonorPts").visible = false;
    for (int number = 1; number <= MAX_STARS; ++number) Star(number).visible = false;
    AddFrameScript("intro_end", [this] {
        LightStar(1);
        if (m_onlineSaveBtn) m_onlineSaveBtn->visible = true;
    });

    AddListener(EventType::Click, *this, [this](Event&) {
        if (m_bCounting) FinishCounting();
    });
    OnEveryFrame([this] {
        FloatStarHonors();
        if (m_bCounting) Count();
    });
}

void mcVictoryCls::Destroy() {
    StopTicking();
    ResultScreen::Destroy();
}

void mcVictoryCls::SetInfo(int stars, int honor, int previousStars, int star1Honor, int star2Honor,
                           int star3Honor) {
    m_numStars = stars;
    m_honorPts = honor;
    m_prevStars = previousStars;
    m_starHonor = {star1Honor, star2Honor, star3Honor};
    // Spreads the count over two seconds, but not slower than 10 points a second: 100 points run
    // at 50 a second, while 12 points would get 6, so they run at 10 and end in 1.2 seconds.
    m_counterSpeed = std::max(honor / (FPS * COUNTING_SECONDS), HONOR_COUNTER_SPEED);
}

void mcVictoryCls::AddOnlineSaveButton() {
    m_onlineSaveBtn = AddNew<TextButton>("btnWood");
    m_onlineSaveBtn->name = "saveOnlineBtn";
    m_onlineSaveBtn->SetText("save online");
    m_onlineSaveBtn->SetPosition(Part("resumeBtn").x,
                                 SCREEN_HHEIGHT - m_onlineSaveBtn->Height() - BOTTOM_MARGIN);
    m_onlineSaveBtn->visible = false;
    m_onlineSaveBtn->ClickCb = [](gButton&) {
        IGame::Game()->SaveGame(IGame::Game()->GetGameData()->SaveSlot, /*bOnline=*/true);
    };
}

Clip& mcVictoryCls::Star(int number) const {
    return Part<Clip>("star" + std::to_string(number));
}

// Each call shows one star and leaves a script on its frame 12 that calls again with the next
// number. With m_numStars 3 and m_prevStars 1, stars 2 and 3 get an honour tag, and the call with
// 4 starts the count. With no stars, the first call does so at once.
void mcVictoryCls::LightStar(int number) {
    if (number > m_numStars) {
        StartCounting();
        return;
    }
    Clip& star = Star(number);
    if (number > m_prevStars) AddStarHonor(star, m_starHonor.at(static_cast<std::size_t>(number - 1)));
    star.visible = true;
    star.AddFrameScript(STAR_LIT_FRAME, [this, number] { LightStar(number + 1); });
    star.GotoAndPlay(2);
    SoundMgr::GetInstance().PlayOnce("star_rating");
}

void mcVictoryCls::AddStarHonor(const Clip& star, int honor) {
    const auto tag = m_honorPerStarTxts.emplace_back(AddNew<Clip>("sprHonorPts"));
    tag->Child<TextField>("txtHonor").SetText(std::to_string(honor));
    tag->SetPosition(star.x - tag->Width() / 2 + TAG_OFFSET_X,
                     star.y - star.Height() / 2 - tag->Height() / 2);
    tag->SetScale(0);
}

void mcVictoryCls::FloatStarHonors() {
    for (const auto& tag : m_honorPerStarTxts) {
        tag->y -= TAG_RISE;
        if (tag->scaleX < 1) {
            tag->SetScale(std::min(tag->scaleX + TAG_GROWTH, 1.0));
        } else if (tag->y < TAG_FADE_Y) {
            tag->alpha -= TAG_GROWTH;
            if (tag->alpha <= 0) tag->RemoveFromParent();
        }
    }
    // Tags are dropped after the loop, since erasing inside it would invalidate its iterators; a
    // missing parent marks those that have faded out.
    std::erase_if(m_honorPerStarTxts, [](const auto& tag) { return !tag->Parent(); });
}

void mcVictoryCls::StartCounting() {
    SetText("txtHonorPts", "");
    Part("txtHonorPts").visible = true;
    m_bCounting = true;
    if (m_honorPts > 0) m_tickSound = SoundMgr::GetInstance().PlayOnce3("tick", SoundMgr::GROUP_GUI, true);
}

void mcVictoryCls::Count() {
    m_scaleTimer += Time::fixedDeltaTime;
    Part("honorPtsTxt").SetScale(1 + std::sin(m_scaleTimer * PULSE_RATE) * PULSE_DEPTH);
    m_curHonorPts += m_counterSpeed;
    SetNumber("txtHonorPts", ToInt(m_curHonorPts));
    if (m_curHonorPts >= m_honorPts) FinishCounting();
}

void mcVictoryCls::FinishCounting() {
    m_bCounting = false;
    Part("honorPtsTxt").SetScale(1);
    // The running counter moves in fractions and can pass the total, so the exact figure is
    // written at the end.
    SetNumber("txtHonorPts", m_honorPts);
    Part("resumeBtn").mouseEnabled = Part("retryBtn").mouseEnabled = true;
    StopTicking();
    if (IGame::Game()->GetGameData()->CurLevel == 0) gUtil::OpenTutorial("sprLevelRatingTut");
}

void mcVictoryCls::StopTicking() {
    // Empties the member before stopping the sound, so a call from Destroy after one from
    // FinishCounting does nothing.
    if (m_tickSound) std::exchange(m_tickSound, nullptr)->Stop();
}
