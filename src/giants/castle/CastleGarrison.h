#pragma once

#include <string_view>
#include <vector>

#include "giants/GiantClip.h"

class gGiant;
class gLimb;
class gPathEdge;
class gPathNode;
class gUnit;

// The troops that live in the castle, whether it flies or walks. Waves of riders, who man the decks, take
// turns with waves of walkers, who climb out and make for the goal. Each starts hidden behind the hull, and
// fights only once it is through the door.
class CastleGarrison {
public:
    static constexpr double SPAWN_INTERVAL = 15;

    struct Squad {
        std::string_view UnitType;
        int UnitCount;
    };

    // Which kind of wave is sent next.
    enum SpawnState { SPAWNST_RIDER, SPAWNST_WALKER };

    // All that sets the flying castle's garrison apart from the walking one's. The two kinds of wave take
    // turns, SPAWN_INTERVAL apart; the last squad of a list is sent again and again. Edges are in full node
    // names.
    struct Plan {
        std::vector<Squad> RiderWaves;
        std::vector<Squad> WalkerWaves;
        SpawnState FirstWave;
        double FirstDelay;                            // seconds before the first wave
        GiantClip::NodePair EntryEdge;                // the door, where every unit starts
        GiantClip::NodePair ExitEdge;                 // a unit on it has come out
        std::string_view WalkerStart;                 // the node a walker makes for first
        std::vector<GiantClip::NodePair> RiderEdges;  // the posts on the deck
    };

    CastleGarrison(gGiant& castle, const Plan& plan);

    // One step towards the next wave.
    void UpdateWaves();
    // Brings out those who have reached the door, and has paratroopers jump from the deck.
    void UpdateUnits();

    // A unit of the castle's side that moves with its body, drawn behind the hull and off the depth sort.
    gUnit& CreateUnit(std::string_view type, Vec2 worldPoint, gPathEdge* edge) const;
    gPathEdge* FindEdge(const GiantClip::NodePair& nodes) const;

    static std::size_t RandomIndex(std::size_t count);

private:
    std::vector<gPathEdge*> CollectRiderEdges(const std::vector<GiantClip::NodePair>& posts) const;
    void LetOutThoseAtTheDoor();
    void DropParatroopers();
    void SendRiders(const Squad& squad);
    void SendWalkers(const Squad& squad);
    gUnit& Muster(const Squad& squad, int place);
    void InitRider(gUnit& rider, gPathNode* goal) const;
    void InitWalker(gUnit& walker) const;
    Vec2 GetRandomSpawnPos(double distance) const;
    gPathEdge* GetRandomRiderEdge() const;

    gGiant& m_castle;
    gLimb& m_body;
    const std::vector<Squad> m_riderWaves;
    const std::vector<Squad> m_walkerWaves;
    gPathEdge* m_spawnEntryEdge;
    gPathEdge* m_spawnExitEdge;
    gPathNode* m_walkerStart;
    std::vector<gPathEdge*> m_riderEdges;

    double m_spawnTimer;
    SpawnState m_spawnState;
    std::size_t m_iCurRiderWave = 0;
    std::size_t m_iCurWalkerWave = 0;
    std::vector<gUnit*> m_riders;        // who have yet to come out, walkers as well as riders
    std::vector<gUnit*> m_paratroopers;  // who have yet to jump
};
