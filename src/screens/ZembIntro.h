#pragma once

#include "screens/Panel.h"

// The sponsor's intro. A click on it opens the sponsor's site and does not cut it short.
class ZembIntro : public Panel {
public:
    ZembIntro();

    std::function<void(ZembIntro&)> ZembFinishCb;
};
