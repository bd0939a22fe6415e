#pragma once

#include <functional>
#include <string>

#include "screens/Dialog.h"

// Frames a tutorial picture, with a button that closes it. It removes itself when closed.
class mcTutorialCls : public Dialog {
public:
    mcTutorialCls();
    void InitTutorial(std::shared_ptr<DisplayObject> picture);
    // A picture shows the player's own hero, and the skill of that hero, wherever it shows one.
    void ShowHero(std::string_view heroType);

    // The class of the picture that it frames.
    const std::string& Picture() const { return m_picture; }

    // Runs as the panel comes into view, before anything of it is drawn: one that waits in a queue comes into
    // view only when its turn comes. If this says no, the panel goes without a frame of it being seen.
    std::function<bool(mcTutorialCls&)> ComesIntoViewCb;

private:
    std::string m_picture;
};
