#pragma once

#include <functional>

#include "platform/display/SimpleButton.h"

// A button with one callback and the interface's sounds.
class gButton : public SimpleButton {
public:
    explicit gButton(std::string_view symbol);
    explicit gButton(const ClipDef& definition);

    std::function<void(gButton&)> ClickCb;

    // The button keeps its looks and stops reacting.
    void Destroy();
};
