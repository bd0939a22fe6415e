/*
 * Plays the intro clip and turns two points on its timeline, the fade label and the last frame,
 * into optional callbacks.
 */
#include "screens/varo_anim.h"

#include "core/IGame.h"

varo_anim::varo_anim() : Panel("varo_anim") {
    Part("varoIntroBtn").AddListener(EventType::Click, *this, [this](Event&) { OnVaroIntroClick(); });
    AddFrameScript("fade", [this] {
        if (IntroFinishedCb) IntroFinishedCb(*this);
    });
    AddFrameScript(TotalFrames(), [this] {
        if (FinishCb) FinishCb(*this);
    });
}

void varo_anim::OnVaroIntroClick() {
    IGame::GotoVaroGames();
}
