#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/Constants.h"
#include "towers/gSpell.h"

class gUnit;
struct vrEmitter;

// Three meteors fall from above the map, one after another. Each explodes on its own, hurting and throwing
// the enemies in a square about it.
class gMeteorSpell : public gSpell {
public:
    static constexpr double METEOR_RADIUS = 31;
    static constexpr double ACCELERATION = 5.0 / FPS;

    void InitSpell(double x, double y, gLimb* limb) override;
    void Destroy() override;
    void Update() override;

private:
    struct Meteor {
        gActor* Actor;
        double Offset;  // of its column from the target
        std::array<std::shared_ptr<vrEmitter>, 2> Tails;

        void Remove() const;
    };

    void Launch(double x, double offset, double extraHeight);
    void Explode(Vec2 point);
    void OnHitUnit(gUnit* unit, bool bKilled);
    void ReportKills() const;

    std::vector<Meteor> m_meteors;
    int m_killCount = 0;
    int m_giantKillCount = 0;
};
