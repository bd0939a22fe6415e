#include "screens/Dialog.h"

#include "core/gUtil.h"
#include "screens/gButton.h"

Dialog::Dialog(std::string_view symbol) : Panel(symbol) {
    AddFrameScript("intro_end", [this] {
        stop();
        SetOpen(true);
        OnOpened();
    });
    AddFrameScript(TotalFrames(), [this] {
        OnClosed();
        Destroy();
    });
}

void Dialog::AddControl(gButton& control) {
    m_controls.push_back(&control);
    control.mouseEnabled = m_bOpen;
}

void Dialog::EnableControl(gButton& control, bool bEnabled) const {
    gUtil::EnableButton(control, bEnabled);
    control.mouseEnabled = bEnabled && m_bOpen;
}

void Dialog::Close() {
    if (!m_bOpen) return;
    SetOpen(false);
    play();
}

void Dialog::SetOpen(bool bOpen) {
    m_bOpen = bOpen;
    for (gButton* control : m_controls) control->mouseEnabled = bOpen && control->enabled;
}
