#pragma once

#include "platform/display/Clip.h"

// Frames a tutorial picture, with a button that closes it. It removes itself when closed.
class mcTutorialCls : public Clip {
public:
    mcTutorialCls();
    void InitTutorial(std::shared_ptr<DisplayObject> picture);
};
