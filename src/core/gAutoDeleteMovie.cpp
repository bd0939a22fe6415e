/*
 * Flags the actor at its clip's last frame, and returns a pooled clip before the base Destroy
 * runs.
 */
#include "core/gAutoDeleteMovie.h"

#include "engine/gPool.h"

void gAutoDeleteMovie::Update() {
    gActor::Update();
    if (m_movie->CurrentFrame() == m_movie->TotalFrames()) bDelete = true;
}

void gAutoDeleteMovie::Destroy() {
    if (bPooledMovie && m_movie) gPool::GetInstance().ReleaseObject(*m_movie);
    gActor::Destroy();
}
