#pragma once

#include <memory>
#include <vector>

#include "core/gActor.h"

class gPathEdge;
class gPathNode;

// A seed that the treant has sown. It falls to the path below, grows into a swaying sapling, straightens, and
// walks off as a Weeant along the treant's route. One that finds no ground is gone at once.
class gWeeantSeed : public gActor {
public:
    // `room` is that of the treant's edge: a seed lands indoors only if it was sown there.
    void InitWeeantSeed(std::shared_ptr<vrMovie> clip, double x, double y, std::vector<gPathNode*> waypoints,
                        int room);
    void Update() override;
    void Destroy() override;

private:
    enum class Phase { Falling, Growing, Straightening, Done };

    void Fall();
    void Sprout();
    void Grow();
    void Straighten();
    void ReleaseWeeant();

    Phase m_phase = Phase::Falling;
    gPathEdge* m_groundEdge = nullptr;
    double m_spin = 0;    // degrees a step, of the seed and then of the sapling
    double m_offset = 0;  // how far below the edge it lands
    std::shared_ptr<DisplayObject> m_sapling;
    std::vector<gPathNode*> m_waypoints;
};
