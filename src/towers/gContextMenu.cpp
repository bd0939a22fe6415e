/*
 * Shows a group of buttons that grows out of a point and shrinks back into it, and passes their
 * mouse events to replaceable callbacks. The first child added creates the container sprite on the
 * foreground layer at scale 0. Update scales it up, turns the mouse on only at full size, and
 * after Close scales it down and sets bDelete. While opening or closing, Update uses the container
 * without a check, so a child must have been added before then.
 */
#include "towers/gContextMenu.h"

#include <algorithm>

#include "core/IGame.h"
#include "platform/display/SimpleButton.h"

void gContextMenu::AddChild(std::shared_ptr<DisplayObject> object) {
    if (!m_container) {
        m_container = IGame::GetLayer(LAYER_FOREGROUND).AddNew<Sprite>();
        m_container->name = "ContextMenu";
        m_container->SetPosition(m_origin);
        m_container->SetScale(0);
        EnableMouse(false);
    }
    m_container->AddChild(std::move(object));
}

void gContextMenu::AddButton(std::shared_ptr<SimpleButton> button, double x, double y) {
    // m_buttons holds bare pointers, taken before the shared pointer is moved into the container,
    // which then keeps the button alive.
    SimpleButton& added = *m_buttons.emplace_back(button.get());
    added.SetPosition(x, y);
    AddChild(std::move(button));

    added.AddListener(EventType::MouseDown, m_listeners, [this, &added](Event&) {
        if (added.enabled) Report(MouseDownCb, added);
    });
    // A press and a release on the button, as on any other control.
    added.AddListener(EventType::Click, m_listeners, [this, &added](Event&) { Report(MouseUpCb, added); });
    added.AddListener(EventType::MouseMove, m_listeners,
                      [this, &added](Event&) { Report(MouseOverCb, added); });
    added.AddListener(EventType::RollOut, m_listeners, [this, &added](Event&) { Report(MouseOutCb, added); });
}

void gContextMenu::Report(const ButtonCallback& callback, const SimpleButton& button) {
    // The handler may replace or clear the callback while it runs, as Destroy does, so a copy is
    // called.
    if (const ButtonCallback copy = callback) copy(button.name, *this);
}

SimpleButton* gContextMenu::GetButtonByName(std::string_view name) const {
    const auto found = std::ranges::find(m_buttons, name, &SimpleButton::name);
    return found == m_buttons.end() ? nullptr : *found;
}

DisplayObject* gContextMenu::GetObjectByName(std::string_view name) const {
    return m_container ? m_container->FindChild(name) : nullptr;
}

Rect gContextMenu::GetExtent() const {
    Rect extent;
    if (!m_container) return extent;
    // Child bounds are taken without the container's scale, so the result does not change while
    // the menu opens. With the origin at x 200, a child starting at -20 gives 180.
    for (const auto& child : m_container->Children()) extent = extent.United(child->ParentBounds());
    extent.x += m_origin.x;
    extent.y += m_origin.y;
    return extent;
}

std::vector<MenuPart> gContextMenu::GetParts() const {
    std::vector<MenuPart> parts;
    if (!m_container) return parts;
    for (const auto& child : m_container->Children()) {
        Rect bounds = child->ParentBounds();
        if (bounds.IsEmpty()) continue;
        bounds.x += m_origin.x;
        bounds.y += m_origin.y;
        parts.push_back({bounds, child->ClassName() == RING});
    }
    return parts;
}

void gContextMenu::MoveBy(Vec2 offset) {
    m_origin += offset;
    if (m_container) m_container->SetPosition(m_origin);
}

void gContextMenu::Close() {
    // Runs while the state and the mouse are still unchanged; the shrinking starts afterwards,
    // from whatever scale has been reached.
    if (const MenuCallback callback = CloseCb) callback(*this);
    m_state = State::Closing;
    EnableMouse(false);
}

void gContextMenu::EnableMouse(bool bEnable) {
    if (m_container) m_container->mouseEnabled = m_container->mouseChildren = bEnable;
}

void gContextMenu::Update() {
    if (m_state == State::Opening) {
        m_container->SetScale(std::min(m_container->scaleX + SCALE_SPEED, 1.0));
        // The clamp makes the last step land on exactly 1, so an equality test is enough; the same
        // holds for 0 on the way back.
        if (m_container->scaleX == 1) {
            m_state = State::Open;
            EnableMouse(true);
        }
    } else if (m_state == State::Closing) {
        m_container->SetScale(std::max(m_container->scaleX - SCALE_SPEED, 0.0));
        if (m_container->scaleX == 0) {
            m_state = State::Closed;
            bDelete = true;
        }
    }
}

void gContextMenu::Destroy() {
    m_listeners.EndSubscriptions();
    m_buttons.clear();
    if (m_container) m_container->RemoveFromParent();
    m_container.reset();
    m_state = State::Closed;
    MouseDownCb = MouseUpCb = MouseOverCb = MouseOutCb = nullptr;
    GoldChangedCb = CloseCb = nullptr;
    gActor::Destroy();
}
