/*
 * Sets the title, then leaves the rest to the timeline: a sound at frame 2, destruction at the
 * last frame.
 */
#include "screens/mcAchievementPopupCls.h"

#include "engine/SoundMgr.h"

mcAchievementPopupCls::mcAchievementPopupCls(const std::string& title) : Panel("mcAchievementPopup") {
    SetText("txtName", title);
    AddFrameScript(2, [] { SoundMgr::GetInstance().PlayOnce("slide"); });
    AddFrameScript(TotalFrames(), [this] { Destroy(); });
}
