#pragma once

#include "platform/display/Clip.h"

class gUnitDesc;

// The card that introduces an enemy type. It removes itself when closed.
class mcUnitInfoCls : public Clip {
public:
    explicit mcUnitInfoCls(const gUnitDesc& desc);
};
