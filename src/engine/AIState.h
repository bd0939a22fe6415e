#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

// The name of a class as it is written in the source, without its namespace.
std::string PlainClassName(const std::type_info& type);

// One link in a chain of behaviours. Each state runs at most one child; steps, thoughts and messages travel
// down from the root. States are made once and entered again and again, and a parent does not own its child
// through this link.
//
// A state that is done calls Finish, and its parent hears of it at its own next update. The parent hears the
// same way of a child that is being replaced, and can tell because that child is not Finished yet. If it
// answers by starting another child, that one gets OnBegin, is overridden by the replacement and never gets
// OnEnd. Behaviours rely on this.
template <class OwnerType, class Message>
class AIState {
public:
    explicit AIState(OwnerType& owner) : m_owner(owner) {}
    virtual ~AIState() = default;
    AIState(const AIState&) = delete;
    AIState& operator=(const AIState&) = delete;

    // The final teardown of the chain. No OnEnd runs.
    virtual void Destroy() {
        if (m_child) m_child->Destroy();
        m_child = nullptr;
    }

    OwnerType& Owner() const { return m_owner; }

    bool Finished() const { return m_bFinished; }
    void Finish() { m_bFinished = true; }

    // Only a request: a state that honours it also clears it.
    void Interrupt() { m_bInterrupted = true; }
    bool Interrupted() const { return m_bInterrupted; }

    // Returns whether some state took the message.
    virtual bool SendMessage(const Message& message) { return m_child && m_child->SendMessage(message); }

    virtual void OnBegin() {}
    virtual void OnEnd() {
        if (m_child) SetChild(nullptr);
    }

    // An override ends the child through this first, and only then reacts.
    virtual void OnChildFinished(AIState* /*child*/) {
        m_child->OnEnd();
        m_child = nullptr;
    }

    virtual void Update() { BasicUpdate(); }
    virtual void Think() {
        if (m_child) m_child->Think();
    }

    // Null only ends the running child; the running child itself is restarted.
    virtual void SetChild(AIState* child) {
        if (AIState* old = m_child) {
            OnChildFinished(old);
            old->m_bFinished = true;
        }
        m_child = child;
        if (child) {
            child->m_bFinished = false;
            child->OnBegin();
        }
    }

    AIState* GetChild() const { return m_child; }
    AIState* GetInnerChild() { return m_child ? m_child->GetInnerChild() : this; }
    AIState* GetCurrentState() { return GetInnerChild(); }

    // The first state that is a T, from this one downwards.
    template <class T>
    T* GetChildByType() {
        for (AIState* state = this; state; state = state->m_child) {
            // Target searches ask this of every candidate, and comparing types is much cheaper than casting.
            if constexpr (std::is_final_v<T>) {
                if (typeid(*state) == typeid(T)) return static_cast<T*>(state);
            } else if (T* found = dynamic_cast<T*>(state)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    bool IsInState() {
        return GetChildByType<T>() != nullptr;
    }

    std::string GetClassName() const { return PlainClassName(typeid(*this)); }
    std::string GetCompleteName() const { return JoinNames('.'); }
    std::string GetDebugStr() const { return JoinNames('-'); }

protected:
    void BasicUpdate() {
        if (!m_child) return;
        if (m_child->m_bFinished) {
            OnChildFinished(m_child);
        } else {
            m_child->Update();
        }
    }

    template <class... States>
    bool ChildIs(const States&... states) const {
        return ((m_child == &states) || ...);
    }

    void ClearInterrupt() { m_bInterrupted = false; }

    // Starts the state over, as though it had just been entered: the child that OnBegin picks takes the place
    // of the one that runs. Called from OnChildFinished, it starts over also when that child is being
    // replaced, and what it starts is then overridden, as above.
    void BeginAgain() { OnBegin(); }

private:
    std::string JoinNames(char separator) const {
        return m_child ? GetClassName() + separator + m_child->JoinNames(separator) : GetClassName();
    }

    OwnerType& m_owner;
    AIState* m_child = nullptr;
    bool m_bFinished = true;
    bool m_bInterrupted = false;
};
