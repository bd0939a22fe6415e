#pragma once

#include <memory>
#include <vector>

#include "krenn/vrState.h"

// The stack of input states. The top one gets the update, moves and presses; a release goes to the state that
// got the last press, even if another has been pushed since. A state may be popped from within its own call.
class vrStateMgr {
public:
    void AddState(std::shared_ptr<vrState> state) { m_states.push_back(std::move(state)); }
    vrState* GetCurState() const { return m_states.empty() ? nullptr : m_states.back().get(); }
    void PopState();

    // Both destroy every state: ClearStates from the top down, Destroy from the bottom up.
    void ClearStates();
    void Destroy();

    void Update();
    void OnMouseDown(double x, double y);
    void OnMouseMove(double x, double y);
    void OnMouseUp(double x, double y);

private:
    std::shared_ptr<vrState> Top() const { return m_states.empty() ? nullptr : m_states.back(); }

    std::vector<std::shared_ptr<vrState>> m_states;
    std::shared_ptr<vrState> m_focus;
};
