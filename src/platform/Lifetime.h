#pragma once

#include <memory>

// What timers and listeners are tied to. They stop for good when their Lifetime is destroyed or told to
// EndSubscriptions(), so a callback can safely capture `this`. Every display object is a Lifetime; other
// classes keep one as a member.
class Lifetime {
public:
    // Tells whether the subscriptions made with it are still wanted.
    class Ticket {
    public:
        bool IsValid() const { return !m_token.expired(); }
        bool BelongsTo(const Lifetime& owner) const { return IsValid() && m_token.lock() == owner.m_token; }

    private:
        friend Lifetime;
        std::weak_ptr<char> m_token;
    };

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Ticket MakeTicket() const {
        if (!m_token) m_token = std::make_shared<char>();
        Ticket ticket;
        ticket.m_token = m_token;
        return ticket;
    }

    // Cancels every timer and listener made so far. New ones can be made afterwards.
    void EndSubscriptions() { m_token.reset(); }

private:
    mutable std::shared_ptr<char> m_token;
};
