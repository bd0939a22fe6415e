#pragma once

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

private:
    void OnComingIntoView() override;

    std::string m_picture;
};
