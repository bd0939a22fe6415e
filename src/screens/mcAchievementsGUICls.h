#pragma once

#include "screens/Dialog.h"

// Lists the twelve achievements, four to a page, and shows how many are unlocked.
class mcAchievementsGUICls : public Dialog {
public:
    mcAchievementsGUICls();

    std::function<void()> FinishedCb;

private:
    void ShowPage(int page);
    void OnClosed() override;

    int m_page = 0;
};
