#pragma once

#include "screens/Dialog.h"

class gUnitDesc;

// The card that introduces an enemy type: its portrait, its ratings and what hurts it. It removes itself when
// closed.
class mcUnitInfoCls : public Dialog {
public:
    explicit mcUnitInfoCls(const gUnitDesc& desc);
    void Destroy() override;

private:
    void OnComingIntoView() override;
    void SetUpMeter(std::string_view meterName, const char* word, double factor);
    void PlaceTooltipUnder(const DisplayObject& meter) const;
    void AddPortrait(const gUnitDesc& desc);

    std::shared_ptr<Sprite> m_tooltip;
};
