#include "screens/gButton.h"

#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "screens/InterfaceSounds.h"

namespace {

const ClipClass<gButton> registration("gButton");

}  // namespace

gButton::gButton(std::string_view symbol) : gButton(Library::GetClip(symbol)) {}

gButton::gButton(const ClipDef& definition) : SimpleButton(definition) {
    // Also after a press elsewhere, but not at the end of a stroke drawn over the battlefield.
    AddListener(EventType::MouseUp, *this, [this](Event&) {
        if (Stage::Get().EndsADrag()) return;
        if (const auto clickCb = ClickCb) clickCb(*this);
        if (enabled) PlayInterfaceSound("button_click");
    });
    AddListener(EventType::MouseOver, *this, [this](Event&) {
        if (enabled) PlayInterfaceSound("button_hover");
    });
}

void gButton::Destroy() {
    ClickCb = nullptr;
    RemoveListeners(*this);
}
