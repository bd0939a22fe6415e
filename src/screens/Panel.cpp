#include "screens/Panel.h"

#include <deque>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "screens/TextButton.h"

namespace {

void Silence(DisplayObject& object) {
    object.EndSubscriptions();
    if (auto* button = dynamic_cast<gButton*>(&object)) button->Destroy();
    if (const Sprite* container = object.AsSprite()) {
        for (const auto& child : container->Children()) Silence(*child);
    }
}

}  // namespace

void Panel::Destroy() {
    stop();
    Silence(*this);
    RemoveFromParent();
}

const Sprite& Panel::HolderOf(std::string_view partName) const {
    for (std::deque<const Sprite*> holders{this}; !holders.empty(); holders.pop_front()) {
        if (holders.front()->FindChild(partName)) return *holders.front();
        for (const auto& child : holders.front()->Children()) {
            if (const Sprite* holder = child->AsSprite()) holders.push_back(holder);
        }
    }
    return *this;
}

void Panel::SetText(std::string_view field, std::string_view text) const {
    Part<TextField>(field).SetText(text);
}

gButton& Panel::OnClick(std::string_view button, std::function<void()> action) const {
    auto& found = Part<gButton>(button);
    found.ClickCb = [action = std::move(action)](gButton&) { action(); };
    return found;
}

TextButton& Panel::OnClick(std::string_view button, std::string_view caption,
                           std::function<void()> action) const {
    OnClick(button, std::move(action));
    auto& found = Part<TextButton>(button);
    found.SetText(caption);
    return found;
}

void Panel::OnEveryFrame(std::function<void()> action) const {
    Stage::Get().AddListener(EventType::EnterFrame, *this,
                             [action = std::move(action)](Event&) { action(); });
}

void Panel::OnKeyRelease(std::function<void(const Event&)> action) const {
    Stage::Get().AddListener(EventType::KeyUp, *this, std::move(action));
}
