/*
 * Runs a dialog's life from scripts on its own timeline: one asks whether to show it, one stops
 * and opens it, and the last frame destroys it. Close only sets the timeline going again. Controls
 * are kept as plain pointers and must live as long as the dialog uses them.
 */
#include "screens/Dialog.h"

#include "core/ColorTransforms.h"
#include "screens/gButton.h"

namespace {

constexpr int FIRST_FRAME_IN_VIEW = 2;

}  // namespace

Dialog::Dialog(std::string_view symbol) : Panel(symbol) {
    AddFrameScript(FIRST_FRAME_IN_VIEW, [this] {
        if (ComesIntoViewCb && !ComesIntoViewCb()) {
            Destroy();
            return;
        }
        OnComingIntoView();
    });
    AddFrameScript("intro_end", [this] {
        stop();
        // Comes before OnOpened, so that a Close called from there takes effect.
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
    ShowState(control);
}

void Dialog::EnableControl(gButton& control, bool bEnabled) const {
    control.enabled = bEnabled;
    ShowState(control);
}

void Dialog::Close() {
    if (!m_bOpen) return;
    SetOpen(false);
    play();
}

void Dialog::SetOpen(bool bOpen) {
    m_bOpen = bOpen;
    for (gButton* control : m_controls) ShowState(*control);
}

void Dialog::ShowState(gButton& control) const {
    control.mouseEnabled = control.enabled && m_bOpen;
    control.colorTransform = control.mouseEnabled ? COLORTRANSF_DEFAULT : COLORTRANSF_GREY;
}
