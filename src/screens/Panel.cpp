/*
 * Gives panels access to the parts of their art by name, and hides a panel's heading and
 * dismissing buttons while a panel in front has its own. For this, panels enter a shared list when
 * made, and each one looks through it every frame for backdrops drawn over it. Destroy ends the
 * listening and takes the panel off its parent, but it stays in the list until it is destructed.
 */
#include "screens/Panel.h"

#include <algorithm>
#include <deque>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "screens/TextButton.h"

namespace {

constexpr const char* HEADING = "heading";
constexpr const char* DISMISSERS[] = {"okBtn", "closeBtn", "backBtn", "exitBtn"};
std::vector<const Panel*>& LivePanels() {
    static std::vector<const Panel*> panels;
    return panels;
}

// The child indices from the stage down. What is drawn later compares greater, and so does what lies inside.
std::vector<int> DrawingPlace(const DisplayObject& object) {
    std::vector<int> place;
    for (const DisplayObject* at = &object; at->Parent(); at = at->Parent())
        place.push_back(at->Parent()->ChildIndex(*at));
    // The walk went upwards, so the list is turned round to start at the stage. {0, 5} is in front
    // of {0, 3}, and so is {0, 3, 1}.
    std::ranges::reverse(place);
    return place;
}

bool IsShown(const DisplayObject& object) {
    for (const DisplayObject* at = &object; at; at = at->Parent()) {
        // One hidden or fully transparent ancestor is enough to hide the object.
        if (!at->visible || at->alpha <= 0) return false;
    }
    return object.IsOnStage();
}

void Silence(DisplayObject& object) {
    // Goes through everything inside as well, so that listeners of nested parts end with the
    // panel.
    object.EndSubscriptions();
    if (auto* button = dynamic_cast<gButton*>(&object)) button->Destroy();
    if (const Sprite* container = object.AsSprite()) {
        for (const auto& child : container->Children()) Silence(*child);
    }
}

}  // namespace

Panel::Panel(std::string_view symbol) : Clip(symbol) {
    LivePanels().push_back(this);
    // Apart from the panel's own frame listener, which a panel can have only one of.
    Stage::Get().AddListener(EventType::EnterFrame, m_coverWatch, [this](Event&) { StepBack(); });
}

Panel::~Panel() {
    // The list holds plain pointers, so an entry must not outlive its panel.
    std::erase(LivePanels(), this);
}

void Panel::Destroy() {
    m_coverWatch.EndSubscriptions();
    stop();
    Silence(*this);
    // Stays last, so that nothing here uses the panel after its parent has let go of it.
    RemoveFromParent();
}

const Sprite& Panel::HolderOf(std::string_view partName) const {
    // Searches level by level, so of several parts with one name the one nearest the panel is
    // found. If there is none the panel itself is returned, and FindPart then looks for the part
    // there in vain.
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
    // A button has one action, and a later call replaces it.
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
    // The panel is the owner of this listener, which lets Destroy end it along with those of its
    // parts.
    Stage::Get().AddListener(EventType::EnterFrame, *this,
                             [action = std::move(action)](Event&) { action(); });
}

void Panel::OnKeyRelease(std::function<void(const Event&)> action) const {
    Stage::Get().AddListener(EventType::KeyUp, *this, std::move(action));
}

DisplayObject* Panel::FindPart(std::string_view partName) const {
    return HolderOf(partName).FindChild(partName);
}

std::pair<double, double> Panel::Cover() const {
    // First how strongly the heading is covered, then the dismissing buttons. A panel in front
    // whose backdrop has alpha 0.6, with a heading but no such button, gives {0.6, 0}.
    std::pair<double, double> cover{0, 0};
    if (!IsShown(*this)) return cover;
    const std::vector<int> place = DrawingPlace(*this);
    for (const Panel* front : LivePanels()) {
        const DisplayObject* backdrop = front == this ? nullptr : front->FindChild("overlay");
        // Panels without a backdrop, out of sight or drawn behind this one do not count.
        if (!backdrop || !IsShown(*front) || DrawingPlace(*front) < place) continue;
        const double strength = backdrop->visible ? backdrop->alpha : 0;
        if (front->FindPart(HEADING)) cover.first = std::max(cover.first, strength);
        if (std::ranges::any_of(DISMISSERS, [front](const char* name) { return front->FindPart(name); }))
            cover.second = std::max(cover.second, strength);
    }
    return cover;
}

// The one in front is drawn from the first frame of its backdrop to the last.
void Panel::StepBack() {
    const auto [headingCover, dismissCover] = Cover();
    // Even a faint backdrop hides the parts wholly, so two headings do not show through each other
    // during a fade.
    const std::pair<bool, bool> shown{headingCover <= 0, dismissCover <= 0};
    // Alpha is written only when the outcome changes, not on every frame.
    if (shown == m_shown) return;
    m_shown = shown;
    if (DisplayObject* heading = FindPart(HEADING)) heading->alpha = shown.first ? 1 : 0;
    for (const char* name : DISMISSERS) {
        if (DisplayObject* button = FindPart(name)) button->alpha = shown.second ? 1 : 0;
    }
}
