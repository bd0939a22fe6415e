#pragma once

#include "platform/display/Clip.h"

// A clip that follows the mouse. Art with the labels "up", "over" and "down" plays from them; art without
// them is lit under the pointer and sinks while pressed. A button that is not enabled keeps its "up" look but
// still gets mouse events, unless mouseEnabled is cleared as well.
class SimpleButton : public Clip {
public:
    enum class State { Up, Over, Down };

    explicit SimpleButton(std::string_view symbol);
    explicit SimpleButton(const ClipDef& definition);

    bool enabled = true;

    State GetState() const { return enabled ? m_state : State::Up; }

protected:
    virtual void OnStateChanged(State /*state*/) {}
    void DrawContent(Canvas& canvas, const DrawState& state) const override;

private:
    void SetState(State state);

    Lifetime m_ownListeners;  // apart from the button's, which a subclass may want for the same events
    State m_state = State::Up;
};
