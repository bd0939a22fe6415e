#pragma once

#include <string>

#include "platform/display/Clip.h"

// A modal message with "ok" and "cancel" buttons. It removes itself once answered.
class mcPopupDialogCls : public Clip {
public:
    // Opens a popup with only an "ok" button, on top of everything else.
    static std::shared_ptr<mcPopupDialogCls> ShowNotice(const std::string& message);
};
