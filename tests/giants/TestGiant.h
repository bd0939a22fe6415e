#pragma once

#include "BattleTest.h"
#include "giants/GiantClip.h"
#include "giants/gGiant.h"

// A giant made of markers alone, so that the rules are tested apart from anybody's art. It stands on two legs
// 40 pixels apart, has its weak point 130 above its feet, and can stomp and vacuum.
class TestGiantClip : public GiantClip {
public:
    explicit TestGiantClip(const ClipDef& definition);

    static std::shared_ptr<TestGiantClip> Create();

    static inline int Stomps = 0;
    static inline int BlendsIntoStomp = 0;
};

class GiantTest : public BattleTest {
protected:
    GiantTest();

    // On the first of these nodes of the meadow, walking along the others.
    static gGiant& SpawnGiant(const std::vector<std::string>& route, double speed = 0.5);
};
