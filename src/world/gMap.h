#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "platform/Lifetime.h"
#include "platform/Rect.h"
#include "world/BodyData.h"

namespace pugi {
class xml_node;
}
namespace LayoutRows {
struct Element;
}
class DisplayObject;
class gActor;
class gPathNode;
class gTowerSpot;
class gUnit;
class Sprite;

// A battlefield, built from a layout in Resources/Map: the painting, the path graph with a physics body along
// each edge, and what stands on it. Objects that need the unit manager wait for LateInitialize().
class gMap {
public:
    gMap();
    ~gMap();

    std::function<void(gMap&)> LoadedCb;

    // An embedded layout is built, and LoadedCb called, before this returns. A layout that makes no sense is
    // an error that names the element.
    // A layout that cannot be read is told as named at `namedAt`.
    void LoadFromXMLFile(const std::string& mapName, const std::string& namedAt = {});
    void LoadFromXML(const pugi::xml_node& root);
    // A single path from the markers of a clip, which also has the children "bounds" and "goal".
    void InitFromMovie(Sprite& clip);
    void LateInitialize();
    void Destroy();

    const Rect& GetBounds() const { return m_mapBounds; }
    const std::vector<gPathNode*>& GetEntryNodes() const { return m_entryNodes; }
    gPathNode* GetEntryNode(int index) const { return m_entryNodes.at(static_cast<std::size_t>(index)); }
    gPathNode* GetGoalNode(int index) const { return m_goalNodes.at(static_cast<std::size_t>(index)); }
    int GetNumGoalNodes() const { return static_cast<int>(m_goalNodes.size()); }
    Vec2 GetHeroStartPos() const { return m_heroStartPos; }
    DisplayObject* GetBG() const { return m_bg.get(); }

    // Null for a name that no node ahead of an entry has.
    gPathNode* FindNodeByName(std::string_view name) const;
    // Whether the layout wrote a node of that name, wherever it lies.
    bool HoldsNode(std::string_view name) const { return m_nodeNames.contains(name); }
    std::vector<gPathNode*> NamesToNodes(const std::vector<std::string>& names) const;
    // Null if none can be reached.
    gPathNode* FindClosestGoalToNode(gPathNode* node) const;
    // Depth first from the entries. A visitor that returns false is not taken past that node, or is given no
    // more edges of that edge's first node.
    void EnumerateNodes(const std::function<bool(gPathNode&)>& visit) const;
    void EnumerateEdges(const std::function<bool(gPathEdge&)>& visit) const;

private:
    struct GuardianPost {
        Vec2 Position;
        std::string Units;  // names between commas
    };

    void ReadElement(const pugi::xml_node& node, std::vector<gPathNode*>& nodes);
    void ReadBackground(const LayoutRows::Element& element);
    gPathNode* ReadPathNode(const LayoutRows::Element& element);
    void CreateEnvironmentUnit(const LayoutRows::Element& element);
    void CreateDecoration(const LayoutRows::Element& element);
    void ShowFrontsOnOverlays();
    void InitPhysics();
    void InitEdgePhysics(gPathEdge& edge);

    Lifetime m_lifetime;
    Rect m_mapBounds;
    std::vector<gPathNode*> m_entryNodes;
    std::vector<gPathNode*> m_goalNodes;
    std::set<std::string, std::less<>> m_nodeNames;
    std::shared_ptr<DisplayObject> m_bg;
    Vec2 m_heroStartPos;
    std::deque<BodyData> m_bodyData;

    // Waiting for LateInitialize().
    std::vector<std::unique_ptr<gUnit>> m_envUnits;
    std::vector<GuardianPost> m_guardians;
    std::vector<std::unique_ptr<gActor>> m_actors;
    // The tower spots and decorations, by where the layout puts them, while it is read.
    std::vector<std::pair<Vec2, std::shared_ptr<DisplayObject>>> m_standing;
};
