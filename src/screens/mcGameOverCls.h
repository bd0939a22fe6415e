#pragma once

#include "platform/display/Clip.h"

// Offers another try after a defeat.
class mcGameOverCls : public Clip {
public:
    mcGameOverCls();
};
