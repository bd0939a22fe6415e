#pragma once

#include <string>

// One way of reading the mouse during a battle: the ordinary one, or aiming something. Positions are on the
// stage.
class vrState {
public:
    virtual ~vrState() = default;

    std::string Name;
    bool bDelete = false;  // asks the stack to destroy and pop this state once it is on top

    virtual void Initialize() {}
    virtual void Destroy() {}
    virtual void Update() {}    // each step while on top
    virtual void BGUpdate() {}  // each step while below the top
    virtual void OnMouseMove(double /*x*/, double /*y*/) {}
    virtual void OnMouseDown(double /*x*/, double /*y*/) {}
    virtual void OnMouseUp(double /*x*/, double /*y*/) {}
    // A state that draws with the button held is told of a release that ends a drag over a control too.
    virtual bool FollowsDrags() const { return false; }
};
