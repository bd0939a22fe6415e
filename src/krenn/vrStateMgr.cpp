/*
 * Keeps a stack of input states and routes updates and mouse events to them. Calls are made while
 * a shared_ptr outside the stack holds the state, so one that pops itself lives until its method
 * returns.
 */
#include "krenn/vrStateMgr.h"

#include <utility>

void vrStateMgr::PopState() {
    const auto top = Top();
    if (!top) return;
    // Off the stack before Destroy, so a state that calls back finds itself already gone.
    m_states.pop_back();
    if (m_focus == top) m_focus.reset();
    top->Destroy();
}

void vrStateMgr::ClearStates() {
    while (!m_states.empty()) PopState();
    m_focus.reset();
}

void vrStateMgr::Destroy() {
    for (const auto& state : std::exchange(m_states, {})) state->Destroy();
    m_focus.reset();
}

void vrStateMgr::Update() {
    if (const auto top = Top(); top && top->bDelete) PopState();
    if (const auto top = Top()) top->Update();

    // The stack as that update left it, from just below the top downwards.
    for (std::size_t above = m_states.size(); above > 1; --above) {
        // BGUpdate may pop states, so the size is checked again.
        if (above <= m_states.size()) std::shared_ptr(m_states[above - 2])->BGUpdate();
    }
}

void vrStateMgr::OnMouseDown(double x, double y) {
    if (const auto top = Top()) {
        m_focus = top;
        top->OnMouseDown(x, y);
    }
}

void vrStateMgr::OnMouseMove(double x, double y) {
    if (const auto top = Top()) top->OnMouseMove(x, y);
}

void vrStateMgr::OnMouseUp(double x, double y) {
    if (const auto focus = m_focus) focus->OnMouseUp(x, y);
}
