#pragma once

#include <functional>
#include <stdexcept>

#include "platform/display/Clip.h"

class gButton;
class TextButton;

// A piece of the interface made from one clip: the base of screens, dialogs and the HUD. It finds the clip's
// controls by name however the art groups them, and silences all of them when it is destroyed.
//
// While a panel with a backdrop ("overlay") stands in front of another, the one behind lets its heading
// ("heading") fade out if the one in front has a heading of its own, and its button that dismisses it
// ("okBtn", "closeBtn", "backBtn" or "exitBtn") if the one in front has one: the player sees one of each.
class Panel : public Clip {
public:
    ~Panel() override;

    // Stops the clip, ends every listener and timer of the panel and of all that it holds, and takes it off
    // the display. The panel stays readable until the end of the frame.
    virtual void Destroy();

protected:
    explicit Panel(std::string_view symbol);

    // The outermost object of that name. One that the art lacks is an error that names it.
    template <class T = DisplayObject>
    T& Part(std::string_view partName) const {
        return HolderOf(partName).Child<T>(partName);
    }

    void SetText(std::string_view field, std::string_view text) const;
    void SetNumber(std::string_view field, int number) const { SetText(field, std::to_string(number)); }

    gButton& OnClick(std::string_view button, std::function<void()> action) const;
    TextButton& OnClick(std::string_view button, std::string_view caption,
                        std::function<void()> action) const;

    void OnEveryFrame(std::function<void()> action) const;
    void OnKeyRelease(std::function<void(const Event&)> action) const;

private:
    const Sprite& HolderOf(std::string_view partName) const;
    DisplayObject* FindPart(std::string_view partName) const;

    // How far the backdrop of a panel in front has come in, 0 to 1: for headings and for dismissing buttons.
    std::pair<double, double> Cover() const;
    void StepBack();

    Lifetime m_coverWatch;
    std::pair<bool, bool> m_shown{true, true};
};
