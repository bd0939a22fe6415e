#include "screens/gButton.h"

#include "platform/display/Library.h"
#include "screens/InterfaceSounds.h"

namespace {

const ClipClass<gButton> registration("gButton");

}  // namespace

gButton::gButton(std::string_view symbol) : gButton(Library::GetClip(symbol)) {}

gButton::gButton(const ClipDef& definition) : SimpleButton(definition) {
    // Only a press and a release on the button: a drag that began elsewhere, or a stroke drawn over the
    // battlefield, ends on it without pressing it.
    AddListener(EventType::Click, *this, [this](Event&) {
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
