/*
 * Follow runs at setup, so the clip is in place before its first update, and after every base
 * update.
 */
#include "core/gAttachedActor.h"

void gAttachedActor::InitAttachedActor(std::shared_ptr<vrMovie> movie, DisplayObject& followed, double dx,
                                       double dy) {
    Initialize(std::move(movie));
    m_parent = followed.Shared();
    m_offset = {dx, dy};
    Follow();
}

void gAttachedActor::Update() {
    gAutoDeleteMovie::Update();
    Follow();
}
