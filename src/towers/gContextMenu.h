#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "core/gActor.h"
#include "platform/Lifetime.h"
#include "platform/Rect.h"
#include "towers/MenuPart.h"

class SimpleButton;

// The menu that grows out of a point of the battlefield and shrinks back into it. It reports its buttons'
// events by the button's name, takes the mouse only while it is fully open, and asks to be deleted once it
// has closed. The battle controller steps it; it has no clip and is not one of the actor manager's.
class gContextMenu : public gActor {
public:
    using ButtonCallback = std::function<void(const std::string& name, gContextMenu& menu)>;
    using MenuCallback = std::function<void(gContextMenu& menu)>;

    static constexpr double SCALE_SPEED = 1 / 0.15 / FPS;
    static constexpr const char* RING = "mcBuildMenu";  // the clip of the ring

    ButtonCallback MouseDownCb;
    ButtonCallback MouseUpCb;
    ButtonCallback MouseOverCb;  // on every movement over a button
    ButtonCallback MouseOutCb;
    MenuCallback GoldChangedCb;
    MenuCallback CloseCb;  // when it starts to close

    // In world coordinates. It counts only before anything is added.
    void SetPosition(double x, double y) override { m_origin = {x, y}; }

    void AddChild(std::shared_ptr<DisplayObject> object);
    void AddButton(std::shared_ptr<SimpleButton> button, double x, double y);

    int GetNumButtons() const { return static_cast<int>(m_buttons.size()); }
    SimpleButton* GetButton(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    SimpleButton* GetButtonByName(std::string_view name) const;
    DisplayObject* GetObjectByName(std::string_view name) const;
    Sprite* GetContainer() const { return m_container.get(); }
    // What the menu covers at its full size, in world coordinates; empty before anything is added.
    Rect GetExtent() const;
    // Each of the things that it shows, likewise.
    std::vector<MenuPart> GetParts() const;
    // Moves the menu and all it holds, also once it has them.
    void MoveBy(Vec2 offset);

    bool IsClosed() const { return m_state == State::Closed; }
    void Close();
    void Update() override;
    void Destroy() override;

private:
    enum class State { Opening, Open, Closing, Closed };

    void EnableMouse(bool bEnable);
    void Report(const ButtonCallback& callback, const SimpleButton& button);

    std::shared_ptr<Sprite> m_container;
    State m_state = State::Opening;
    Vec2 m_origin;
    std::vector<SimpleButton*> m_buttons;
    Lifetime m_listeners;
};
