#pragma once

#include "core/gActor.h"

// An actor that asks for its own deletion when its time is up.
class gTimedActor : public gActor {
public:
    void InitTimedActor(std::shared_ptr<vrMovie> movie, double seconds);
    void Update() override;

protected:
    double m_duration = 0;  // seconds left
};
