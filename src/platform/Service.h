#pragma once

#include <stdexcept>

// Base of a class of which one instance lives at a time. Whoever constructs it owns it; everyone else
// reaches it through Get(). Once it is gone another can be made, so one process can run game after game.
template <class T>
class Service {
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static bool Exists() { return s_instance != nullptr; }

    static T& Get() {
        if (!s_instance) throw std::logic_error("A service was used outside its lifetime");
        return static_cast<T&>(*s_instance);
    }

protected:
    Service() {
        if (s_instance) throw std::logic_error("Multiple Instance");
        s_instance = this;
    }
    ~Service() { s_instance = nullptr; }

private:
    static inline Service* s_instance = nullptr;
};
