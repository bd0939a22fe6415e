#pragma once

#include "core/gAutoDeleteMovie.h"

// A clip that plays once while following another at a fixed offset.
class gAttachedActor : public gAutoDeleteMovie {
public:
    void InitAttachedActor(std::shared_ptr<vrMovie> movie, DisplayObject& followed, double dx, double dy);
    void Update() override;

private:
    void Follow() { m_movie->SetPosition(m_parent->Position() + m_offset); }

    std::shared_ptr<DisplayObject> m_parent;
    Vec2 m_offset;
};
