#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/gActor.h"
#include "platform/Numbers.h"
#include "world/BodyData.h"

class b2Body;
class b2Fixture;
class DisplayObject;
class gContextMenu;
class gGiant;
class gPathEdge;
class gPathNode;
class gTowerDesc;
class gTowerSpot;
class gUnit;
class gUnitDesc;
class Sprite;

// The question and the answer so far of a search for the best enemy within a range.
struct EnemySearch {
    gUnit* Unit = nullptr;  // who searches
    gUnit* Enemy = nullptr;
    double RangeSq = 0;
    Vec2 UnitPos;
    Vec2 ComparePos;  // the centre of the range
    double UnitDistanceSq = LARGEST_REAL;
};

// A built tower. It rises story by story, up to four stories and five levels. Each story brings a fixture
// that giants' limbs can touch, a stretch of climbable path and more garrison units, which come back after a
// delay when they are lost. A click opens its menu: upgrade, sell, or choose whom the garrison prefers to
// attack.
class gTower : public gActor {
public:
    enum State { STATE_BUILDING, STATE_READY, STATE_UPGRADING };

    // Melee garrisons have the first two modes, ranged ones the others.
    enum Targeting {
        TARGETING_MINIONSONLY = 1,
        TARGETING_MINIONSANDGIANTS,
        TARGETING_MOSTVULNERABLE,
        TARGETING_WEAKEST,
        TARGETING_FIRST,
        TARGETING_LAST,
    };

    static constexpr double TOWER_WIDTH = 38;  // over which a level's units are spread

    // ---- Building, upgrading and selling (gTower.cpp)

    void InitTower(gTowerSpot* spot, double x, double y, std::shared_ptr<const gTowerDesc> towerDesc);
    void StartUpgrade();
    void Sell();
    void Update() override;

    const gTowerDesc* GetTowerDesc() const { return m_towerDesc.get(); }
    State GetState() const { return m_state; }
    int GetLevel() const { return m_curLevel; }  // -1 until the first story stands
    int GetSellingPrice() const;

    // Whether the battle allows this tower another level, and what that costs.
    bool HasNextLevel() const;
    int GetUpgradePrice() const;

    // ---- The garrison (gTowerGarrison.cpp)

    // `index` counts the units that are placed together, and `laneBase` is the first one's lane offset.
    gUnit* CreateUnit(double x, double y, int floor, int index, double laneBase);
    void RemoveUnit(gUnit* unit);
    const std::vector<gUnit*>& GetUnits() const { return m_units; }
    Vec2 GetFloorCenter(int floor) const;
    bool IsInAttackRange(int floor, gUnit* target) const;
    void ShowAttackArea();
    void HideAttackArea();

    // ---- Targeting (gTowerTargeting.cpp)

    Targeting GetTargetingPriority() const { return m_targetPriority; }
    void SetTargetingPriority(Targeting mode);
    gUnit* FindClosestEnemyInRange(gUnit* unit) const;
    gGiant* FindClosestGiant(int floor) const;

    // Higher is preferred. NaN, which is neither higher nor lower than anything, for a candidate that has no
    // place on a route when the mode asks for one.
    static double GetPriorityRating(gUnit* attacker, gUnit* candidate, Targeting mode);

    // The filter that every unit's search runs over the grid. Always true, so that the query goes on.
    static bool QueryClosestEnemyCB(gUnit* candidate, EnemySearch& search);

    // ---- Mouse and menu (gTowerMenu.cpp)

    bool OnMouseOver() override;
    bool OnMouseLeave() override;
    bool OnMouseDown() override;
    bool OnMouseUp() override;

    // ---- Body, path and teardown (gTowerPath.cpp)

    gPathNode* GetPath() const { return m_pathNodes.empty() ? nullptr : m_pathNodes.front(); }

    // The node at the foot of the story that the fixture belongs to.
    gPathNode* GetPathFromFixture(b2Fixture* fixture) const;

    // Makes whoever stands on the stories fall.
    void RemoveClimbingUnits();
    void Destroy() override;

private:
    void OnFinishConstruction();
    void CreateTower();
    void UpgradeTower();
    void AddStory(std::shared_ptr<vrMovie> clip);
    void StartConstruction(std::shared_ptr<vrMovie> clip, Vec2 base, double maskTop, double maskHeight);
    void ShowRefund(int gold) const;
    std::shared_ptr<const gUnitDesc> GetGarrisonDesc() const;

    void CreateLevelUnits();
    void RespawnUnits();
    gPathEdge* FindGroundEdge(Vec2 point) const;

    static double GetVulnerabilityRating(const gUnitDesc& attacker, const gUnitDesc& candidate);

    void OpenMenu();
    void OpenSellConfirmation();
    void OnButtonMouseUp(const std::string& name, gContextMenu& menu);
    void OnButtonMouseOver(const std::string& name, gContextMenu& menu);
    void OnButtonMouseOut(const std::string& name, gContextMenu& menu);
    void OnGoldChanged(gContextMenu& menu) const;
    void OnContextMenuClosed(gContextMenu& menu);
    void ShowTargetingTooltip(const DisplayObject& button, const std::string& text);
    void HideTooltips();
    void HideTargetingTooltip();
    void FollowScrolling();

    void CreateBody();
    gPathNode* GetMapNode() const;
    void AddShape();
    Vec2 NodePositionConverter(Vec2 marker) const;
    void AddPathSegment();
    gPathEdge* ConnectToMap(gPathNode& foot);
    gPathNode* GetChainNode(int number) const;
    void MoveStrandedUnits();
    void DestroyPathNodes();

    std::shared_ptr<const gTowerDesc> m_towerDesc;
    b2Body* m_body = nullptr;
    BodyData m_bodyData{.Tower = this};
    State m_state = STATE_BUILDING;
    Targeting m_targetPriority = TARGETING_MINIONSANDGIANTS;
    gTowerSpot* m_towerSpot = nullptr;
    std::vector<gPathNode*> m_pathNodes;   // the chain, from its foot
    gPathEdge* m_connectorEdge = nullptr;  // from the map to the foot
    double m_storyHeight = 0;
    int m_curLevel = -1;
    std::shared_ptr<Sprite> m_tooltip;
    std::shared_ptr<Sprite> m_targetingTooltip;
    double m_spawnCounter = 0;
    std::vector<gUnit*> m_units;
    std::vector<std::shared_ptr<DisplayObject>> m_attackAreaSpr;
    std::deque<int> m_spawnUnits;  // the floors that wait for a unit, oldest first
};
