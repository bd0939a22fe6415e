#pragma once

#include <functional>
#include <memory>

#include "platform/Vec2.h"

class DisplayObject;

enum class EventType {
    // These go to the object under the pointer, then to its ancestors and last to the stage.
    MouseDown,
    MouseUp,
    Click,  // after MouseUp, when the press began on the same object
    MouseMove,
    MouseOver,
    MouseOut,
    // These go to each object that the pointer enters or leaves, counting its children as part of it.
    RollOver,
    RollOut,
    // These go to the stage alone.
    MouseLeave,
    ViewMoved,  // the window changed its size or mode under a pointer that the player did not move
    KeyDown,
    KeyUp,
    FocusLost,
    EnterFrame,
};

// Keys that type no letter, digit or sign.
enum class Key { Other, Left, Right, Up, Down, Escape, Space, Backspace, Enter };

struct Event {
    EventType type;
    std::shared_ptr<DisplayObject> target{};  // where the event began
    DisplayObject* currentTarget = nullptr;   // whose listener is running
    Vec2 stagePos{};                          // the pointer
    Key key = Key::Other;
    char character = 0;  // what the key types, letters in upper case; 0 if nothing
    bool bStopped = false;

    // The remaining listeners of this object still run; its ancestors hear nothing.
    void StopPropagation() { bStopped = true; }
};

using EventHandler = std::function<void(Event&)>;
