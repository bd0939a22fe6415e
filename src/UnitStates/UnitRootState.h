#pragma once

#include <memory>
#include <vector>

#include "UnitStates/UnitState.h"

// The top of a unit's chain. It owns the top-level states, one of each class, runs at most one of them, and
// hands a dead unit that has nothing else to do to UnitDead. To give a unit a behaviour, get the state,
// configure it and make it the child.
class UnitRootState : public UnitState {
public:
    using UnitState::UnitState;

    // Most units only ever need two of the top-level states, so each is made when it is first asked for.
    template <class T>
    T& GetState() {
        for (const auto& state : m_states) {
            const UnitState& candidate = *state;
            if (typeid(candidate) == typeid(T)) return static_cast<T&>(*state);
        }
        m_states.push_back(std::make_unique<T>(Unit()));
        return static_cast<T&>(*m_states.back());
    }

    // For a state that needs no configuring.
    template <class T>
    void Enter() {
        SetChild(&GetState<T>());
    }

    void Update() override;

private:
    std::vector<std::unique_ptr<UnitState>> m_states;
};
