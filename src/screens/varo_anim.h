#pragma once

#include "screens/Panel.h"

// The maker's intro. It reports twice: when it begins to fade, and when it has gone. A click on it opens the
// maker's page and does not cut it short.
class varo_anim : public Panel {
public:
    varo_anim();

    std::function<void(varo_anim&)> IntroFinishedCb;
    std::function<void(varo_anim&)> FinishCb;

private:
    void OnVaroIntroClick();
};
