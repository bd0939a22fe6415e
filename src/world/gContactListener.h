#pragma once

#include <box2d/b2_world_callbacks.h>

// Tells a giant's limb when its body starts or stops touching another, so that it can join the path graph
// there. Other contacts mean nothing to the game.
class gContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
};
