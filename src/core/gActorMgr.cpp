/*
 * Keeps actors in two lists, raw pointers for the loops and owning pointers for their lifetime, so
 * an actor taken out of play stays allocated and references to it hold.
 */
#include "core/gActorMgr.h"

#include "krenn/kUtil.h"

void gActorMgr::AddActor(std::unique_ptr<gActor> actor) {
    // The raw pointer has to be taken before the move empties actor.
    m_actors.push_back(actor.get());
    m_owned.push_back(std::move(actor));
}

void gActorMgr::EnumerateActors(const std::function<bool(gActor&)>& visit) const {
    for (std::size_t i = m_actors.size(); i-- > 0;) {
        if (!visit(*m_actors[i])) return;
    }
}

void gActorMgr::Update() {
    for (std::size_t i = 0; i < m_actors.size();) {
        gActor& actor = *m_actors[i];
        if (actor.bDelete) {
            if (!actor.IsDestroyed()) actor.Destroy();
            // i stays put, because another actor may now stand at this index.
            kUtil::RemoveUnordered(m_actors, i);
        } else {
            actor.Update();
            ++i;
        }
    }
}

void gActorMgr::Destroy() {
    // Destroying one actor may add another, or destroy one that comes later.
    for (std::size_t i = 0; i < m_actors.size(); ++i) {
        if (!m_actors[i]->IsDestroyed()) m_actors[i]->Destroy();
    }
    m_actors.clear();
}
