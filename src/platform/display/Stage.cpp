/*
 * Turns pointer, key and frame input into events for the display tree. Pointer calls run
 * UpdateHover() before their own event; it finds the target and keeps it with its ancestors in
 * m_hovered, innermost first, and button and move events then bubble up from there. Key, focus and
 * frame events go to the stage alone. Frame() advances clips, sends EnterFrame, refreshes the
 * hover and last lets go of removed objects, so these can outlive the handlers that removed them.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <utility>

#include "platform/Backwards.h"
#include "platform/display/Picture.h"
#include "platform/display/SimpleButton.h"

namespace {

// What lies under the pointer inside one object. A picture is never a target itself: it is part of the
// nearest container that takes the mouse.
struct MouseHit {
    bool bCovered = false;
    DisplayObject* target = nullptr;
};

MouseHit FindMouseHit(DisplayObject& object, Vec2 point) {
    Sprite* container = object.AsSprite();
    if (!container || !container->mouseChildren) {
        if (!object.mouseEnabled || !object.Covers(point)) return {};
        return {true, dynamic_cast<Picture*>(&object) ? nullptr : &object};
    }
    for (const auto& child : Backwards(container->Children())) {
        const auto childPoint = child->PointFromParent(point);
        const MouseHit hit = childPoint ? FindMouseHit(*child, *childPoint) : MouseHit{};
        if (hit.target) return hit;
        // With mouseEnabled false the search goes on behind the picture, so the container lets the
        // mouse through to what lies beneath.
        if (hit.bCovered && object.mouseEnabled) return {true, &object};
    }
    return object.mouseEnabled && container->CoversItself(point) ? MouseHit{true, &object} : MouseHit{};
}

void CollectPlayingClips(Sprite& container, std::vector<std::shared_ptr<Clip>>& clips) {
    if (Clip* clip = container.AsClip(); clip && clip->NeedsStageFrames())
        clips.push_back(clip->Shared<Clip>());
    for (Sprite* inner : container.InnerSprites()) CollectPlayingClips(*inner, clips);
}

}  // namespace

Stage::Stage() = default;

Stage::~Stage() {
    m_hovered.clear();
    m_pressed.reset();
    RemoveAllChildren();
    ReleaseRemoved();
}

std::shared_ptr<DisplayObject> Stage::Hold(DisplayObject& object) {
    // Points at the stage without owning it, so that it can stand in a path beside shared objects.
    if (&object == this) return {std::shared_ptr<DisplayObject>(), this};
    return object.Shared();
}

bool Stage::WantsHandCursor() const {
    return std::ranges::any_of(m_hovered, [](const auto& object) {
        const auto* button = dynamic_cast<const SimpleButton*>(object.get());
        // A disabled button does not count, but a container around it still can.
        return object->useHandCursor && (!button || button->enabled);
    });
}

DisplayObject& Stage::MouseTargetAt(Vec2 point) {
    DisplayObject* target = FindMouseHit(*this, point).target;
    return target ? *target : *this;
}

void Stage::MouseMove(Vec2 point) {
    m_mouse = point;
    m_bMouseInside = true;
    UpdateHover();
    Bubble(EventType::MouseMove, *m_hovered.front());
}

void Stage::MouseDown() {
    // A press can come with no move before it, or after MouseLeave().
    m_bMouseDown = m_bMouseInside = true;
    m_bDragClaimed = false;
    UpdateHover();
    m_pressed = m_hovered.front();
    m_pressPoint = m_mouse;
    Bubble(EventType::MouseDown, *m_pressed);
}

void Stage::MouseUp() {
    m_bMouseDown = false;
    UpdateHover();
    // After MouseLeave() nothing is hovered, so the stage gets the release, and an earlier press
    // on a button makes no click.
    const auto target = m_hovered.empty() ? Hold(*this) : m_hovered.front();
    // Settled before MouseUp goes out, since its handlers could change the press or the drag
    // claim.
    const bool bClick = m_pressed == target && !m_bDragClaimed;
    Bubble(EventType::MouseUp, *target);
    if (bClick) Bubble(EventType::Click, *target);
    m_pressed = nullptr;
    m_bDragClaimed = false;
}

void Stage::MouseLeave() {
    m_bMouseInside = false;
    UpdateHover();
    NotifyAlone(EventType::MouseLeave, *this);
}

void Stage::PointerCarried(Vec2 point) {
    m_mouse = point;
    UpdateHover();
    NotifyAlone(EventType::ViewMoved, *this);
}

void Stage::KeyDown(Key key, char character) {
    NotifyAlone(EventType::KeyDown, *this, key, character);
}

void Stage::KeyUp(Key key, char character) {
    NotifyAlone(EventType::KeyUp, *this, key, character);
}

void Stage::FocusLost() {
    NotifyAlone(EventType::FocusLost, *this);
}

void Stage::Frame() {
    std::vector<std::shared_ptr<Clip>> clips;
    CollectPlayingClips(*this, clips);
    for (const auto& clip : clips) {
        // The list is a snapshot: a clip advanced earlier may have taken this one off the stage.
        if (clip->IsOnStage()) clip->AdvanceOnStage();
    }
    NotifyAlone(EventType::EnterFrame, *this);

    // Things move under a resting pointer too.
    UpdateHover();
    ReleaseRemoved();
}

void Stage::Bubble(EventType type, DisplayObject& target) {
    std::vector<std::shared_ptr<DisplayObject>> path;
    // The path is fixed and held before the first handler runs, as a handler may move or remove
    // objects in it.
    for (DisplayObject* object = &target; object; object = object->Parent()) path.push_back(Hold(*object));

    Event event{.type = type, .target = path.front(), .stagePos = m_mouse};
    for (const auto& object : path) {
        object->Notify(event);
        if (event.bStopped) break;
    }
}

void Stage::NotifyAlone(EventType type, DisplayObject& target, Key key, char character) {
    Event event{
        .type = type, .target = Hold(target), .stagePos = m_mouse, .key = key, .character = character};
    target.Notify(event);
}

void Stage::UpdateHover() {
    DisplayObject* target = m_bMouseInside ? &MouseTargetAt(m_mouse) : nullptr;
    if (target == (m_hovered.empty() ? nullptr : m_hovered.front().get())) return;

    const auto before = std::exchange(m_hovered, {});
    for (DisplayObject* object = target; object; object = object->Parent())
        m_hovered.push_back(Hold(*object));
    // Handlers can come back here and replace m_hovered, so the events below work from copies.
    const auto now = m_hovered;

    if (!before.empty()) Bubble(EventType::MouseOut, *before.front());
    for (const auto& object : before) {
        // When the pointer goes from one button to its neighbour in a panel, both buttons get roll
        // events and the panel gets none, though MouseOut and MouseOver can bubble through it.
        if (std::ranges::count(now, object) == 0) NotifyAlone(EventType::RollOut, *object);
    }
    for (const auto& object : now) {
        if (std::ranges::count(before, object) == 0) NotifyAlone(EventType::RollOver, *object);
    }
    if (!now.empty()) Bubble(EventType::MouseOver, *now.front());
}

// Letting go of one thing can remove another.
void Stage::ReleaseRemoved() {
    while (!m_releasing.empty()) std::exchange(m_releasing, {}).clear();
}
