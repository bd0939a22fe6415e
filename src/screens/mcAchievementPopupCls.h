#pragma once

#include <string>

#include "screens/Panel.h"

// The toast that announces an achievement. It plays once and removes itself.
class mcAchievementPopupCls : public Panel {
public:
    explicit mcAchievementPopupCls(const std::string& title);
};
