#pragma once

#include "screens/mcGUI.h"

class SoundInstance;

// What victory and defeat share: music of their own, which fades as the page turns, and a link to more games.
class ResultScreen : public mcGUI {
public:
    void Destroy() override;

protected:
    ResultScreen(std::string_view symbol, std::string_view music);

    void Leave(std::function<void()> openNext);

private:
    std::shared_ptr<SoundInstance> m_music;
};
