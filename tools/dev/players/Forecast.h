#pragma once

#include <map>
#include <string>
#include <vector>

#include "dev/players/Road.h"

class gTowerSpot;
class gUnit;
struct gWaveGroup;

// Enemies of one kind who take one road together.
struct Threat {
    const gUnitDesc* Desc;
    const Road* Way;
    std::size_t Mark = 0;  // how far they have come
    int Count = 1;
    double HP = 0;         // of them all
    double Speed = 0;      // pixels a second
    double Toughness = 1;  // a mob takes less damage
    int Wave = 0;          // all who are on the field count as one wave
    double SecondsAway = 0;
    const gUnit* Unit = nullptr;  // one who is on the field is a threat by itself
    // The damage that the towers should deal before the road ends, as a share of the hit points.
    double Harm = 0;
    double HarmByShots = 0;

    Vec2 PositionAfter(double seconds) const;
    double SecondsToCastle() const;
};

// An estimate of how the towers will fare against the enemies on the field and the waves to come. It lasts
// for one battle.
class Forecast {
public:
    // Takes a fresh look at the enemies and the towers.
    void Update();

    const std::vector<Threat>& GetThreats() const { return m_threats; }
    // What a tower of that level adds to the harm of each threat.
    std::vector<double> HarmBy(const gTowerSpot& spot, const std::string& type, int level) const;

private:
    const Road& RoadAlong(const std::vector<gPathNode*>& waypoints);
    const Road& RoadOf(const gWaveGroup& group);
    void AddInvaders();
    void AddComingWaves();
    void AddHarm(bool bMelee);

    std::map<std::vector<gPathNode*>, Road> m_roads;
    std::map<const gWaveGroup*, const Road*> m_roadsOfGroups;
    std::vector<Threat> m_threats;
};
