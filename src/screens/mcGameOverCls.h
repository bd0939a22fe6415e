#pragma once

#include "screens/ResultScreen.h"

// Offers another try after a defeat. The R key takes it at once, without a page turn.
class mcGameOverCls : public ResultScreen {
public:
    mcGameOverCls();
};
