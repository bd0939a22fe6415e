/*
 * Opens the sponsor's site on a click and reports the end from the clip's last frame.
 */
#include "screens/ZembIntro.h"

#include "core/IGame.h"

ZembIntro::ZembIntro() : Panel("ZembIntro") {
    Part("zembBtn").AddListener(EventType::Click, *this, [](Event&) { IGame::GotoSponsor(); });
    AddFrameScript(TotalFrames(), [this] {
        if (ZembFinishCb) ZembFinishCb(*this);
    });
}
