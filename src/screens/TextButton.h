#pragma once

#include "core/Constants.h"
#include "screens/gButton.h"

class TextField;

// A button with a caption in the house style: cream letters over a brown shadow, centred on the button, which
// drop while it is pressed. One piece of wood thus serves every captioned button.
class TextButton : public gButton {
public:
    using gButton::gButton;

    void SetText(std::string_view text, double fontSize = BUTTON_FONT_SIZE);

protected:
    void OnStateChanged(State state) override;

private:
    std::shared_ptr<TextField> m_caption;  // none until the first SetText
    double m_captionY = 0;
};
