#pragma once

#include <functional>

#include "screens/Panel.h"

// A modal panel that plays in, waits for the player, plays out and destroys itself. Its art has a backdrop
// that takes the mouse, a container "dummy" that carries all else about the middle of the view, and the label
// "intro_end" where it waits; what follows that label is the way out.
//
// Its controls take clicks only while it waits, and look it: while it slides in or out they are greyed, as
// are those that are not enabled.
//
// The art keeps it hidden in its first frame and brings it in from the next, so one that waits stopped in
// the queue is not seen until its turn comes.
class Dialog : public Panel {
public:
    // Asked as the dialog comes into view, before anything of it is drawn. If it says no, the dialog goes
    // without a frame of it being seen.
    std::function<bool()> ComesIntoViewCb;

protected:
    explicit Dialog(std::string_view symbol);

    Sprite& Content() const { return Child<Sprite>("dummy"); }
    bool IsOpen() const { return m_bOpen; }

    void AddControl(gButton& control);
    void EnableControl(gButton& control, bool bEnabled) const;

    // Does nothing unless the dialog is open.
    void Close();

    // As it comes into view, unless ComesIntoViewCb said no.
    virtual void OnComingIntoView() {}
    virtual void OnOpened() {}
    // Just before the dialog destroys itself.
    virtual void OnClosed() {}

private:
    void SetOpen(bool bOpen);
    void ShowState(gButton& control) const;

    std::vector<gButton*> m_controls;
    bool m_bOpen = false;
};
