#pragma once

#include <string>

#include "platform/display/Clip.h"

// The toast that announces an achievement. It plays once and removes itself.
class mcAchievementPopupCls : public Clip {
public:
    explicit mcAchievementPopupCls(const std::string& title);
};
