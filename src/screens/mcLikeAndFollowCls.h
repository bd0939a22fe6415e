#pragma once

#include "core/Constants.h"
#include "screens/Dialog.h"

class gGameData;

// Offers four social pages. Each pays honour once in a profile, the moment its button is clicked.
class mcLikeAndFollowCls : public Dialog {
public:
    static constexpr int BONUS_HONOR_PTS = SOCIAL_BONUS_HONOR;
    static constexpr int NUM_LINKS = 4;

    mcLikeAndFollowCls();

    static int CountTaken(const gGameData& profile);

    std::function<void()> CloseCb;
    // After each payment, so that the balance behind the dialog keeps up.
    std::function<void()> PaidCb;

    // One of the social pages, with its profile flag.
    struct Link;

private:
    void OnLikeFollowClick(const Link& link);
    void UpdateCheckMark();
    void OnClosed() override;
};
