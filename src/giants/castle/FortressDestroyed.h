#pragma once

#include <memory>

#include "giants/GiantClip.h"
#include "giants/castle/gWalkingCastleController.h"

// The wreck of the flying castle, on two iron legs. It is climbed by either, and stamps on soldiers at its
// feet.
class FortressDestroyed : public GiantClip {
public:
    explicit FortressDestroyed(const ClipDef& definition);

    std::unique_ptr<gWalkingCastleController> Controller;  // only the visible clip has one

private:
    void AddLeg(const std::string& side, const std::string& hipNode);
    void PlantFoot(Vec2 sole) const;
    void Stomp() const;
    void Jolt() const;
};
