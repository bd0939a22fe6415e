/*
 * Counts an actor's time down by the fixed step and sets bDelete once none is left.
 */
#include "core/gTimedActor.h"

#include "core/Constants.h"

void gTimedActor::InitTimedActor(std::shared_ptr<vrMovie> movie, double seconds) {
    Initialize(std::move(movie));
    m_duration = seconds;
}

void gTimedActor::Update() {
    gActor::Update();
    m_duration -= Time::fixedDeltaTime;
    if (m_duration <= 0) bDelete = true;
}
