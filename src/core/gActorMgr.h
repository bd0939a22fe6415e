#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/gActor.h"

// Owns and steps a battle's actors other than units: towers, tower spots, spells, cursors and effects.
// Whoever adds an actor puts its clip on a layer. Removing one changes the order of the rest.
class gActorMgr {
public:
    void AddActor(std::unique_ptr<gActor> actor);
    // Makes a T and adds it; the caller then initialises it.
    template <class T = gActor, class... Args>
    T& Spawn(Args&&... args) {
        auto actor = std::make_unique<T>(std::forward<Args>(args)...);
        T& spawned = *actor;
        AddActor(std::move(actor));
        return spawned;
    }

    gActor* GetActor(int index) const { return m_actors.at(static_cast<std::size_t>(index)); }
    int GetNumActors() const { return static_cast<int>(m_actors.size()); }
    // From the last to the first, flagged actors included, until the visitor returns false.
    void EnumerateActors(const std::function<bool(gActor&)>& visit) const;

    // Destroys the flagged actors and updates the others, those added meanwhile too.
    void Update();
    void Destroy();

private:
    std::vector<gActor*> m_actors;                 // in play
    std::vector<std::unique_ptr<gActor>> m_owned;  // destroyed ones too
};
