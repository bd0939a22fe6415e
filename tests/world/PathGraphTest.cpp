/*
 * Builds small graphs by hand and checks the geometry of edges, route finding, the search for
 * ground, the teardown of a branch and the making of paths from markers. Routes are compared as
 * strings of node names, which show their order. Route finding follows the links between nodes,
 * while the ground tests first hand the entry node to the manager, which puts the edges into its
 * grid.
 */
#include "PlatformTest.h"
#include "core/Constants.h"
#include "core/gUtil.h"
#include "engine/Markers.h"
#include "platform/display/Library.h"
#include "world/PathArena.h"
#include "world/Pathfinding/AStar.h"
#include "world/gPathMgr.h"

namespace {

struct NodeOnGiant : gPathNode {
    using gPathNode::gPathNode;
    bool IsLimbNode() const override { return true; }
};

class PathGraphTest : public PlatformTest {
protected:
    PathGraphTest() { m_paths.InitPathMgr({0, 0, 500, 500}); }

    template <class T = gPathNode>
    static gPathNode* Node(const char* name, double x, double y) {
        return PathArena::Make<T>(name, Vec2{x, y});
    }
    static gPathEdge* Link(gPathNode* from, gPathNode* to, EdgeType type = EDGE_WALK) {
        return gPathEdge::CreateEdge(from, to, type);
    }
    // An empty string means that no route was found, since a route to the start itself still names
    // one node.
    std::string Way(gPathNode* from, gPathNode* to, EdgeMask mask = EDGEMASK_ALL,
                    double limit = LARGEST_REAL) {
        std::string names;
        for (const gPathfindingNode& step : m_paths.FindPathToNode(from, to, mask, limit))
            names += step.Node->Name;
        return names;
    }

    PathArena m_arena;
    gPathMgr m_paths;
};

TEST_F(PathGraphTest, EdgesKnowTheirHeightAndTheirLanes) {
    // The slope falls one pixel in y for each in x, so x = 25 gives 100 - 25 = 75. An x before the
    // start is clamped to the first node.
    const gPathEdge* slope = Link(Node("a", 0, 100), Node("b", 100, 0));
    EXPECT_EQ(slope->GetYAt(25), 75);
    EXPECT_EQ(slope->GetYAt(-40), 100);
    EXPECT_EQ(slope->GetClosestPoint(0, 0), (Vec2{50, 50}));
    EXPECT_EQ(slope->GetClosestNode(50, 50), slope->Node1);

    const gPathEdge* ladder = Link(Node("c", 10, 0), Node("d", 10, 80), EDGE_CLIMB);
    // A vertical edge has no single height at its own x; the answer is the end with the larger y,
    // which is the lower one on screen.
    EXPECT_EQ(ladder->GetYAt(10), 80);
    EXPECT_EQ(ladder->GetYAt(9), 0);

    const gPathEdge* road = Link(Node("e", 0, 0), Node("f", 50, 0));
    EXPECT_EQ(road->GetPerpendicularPoint({20, 0}, 3), (Vec2{20, 3}));
    // An edge of no length has no direction of its own, yet must have the road's axis.
    EXPECT_EQ(Link(road->Node2, Node("g", 50, 0))->PerpendicularAxis, road->PerpendicularAxis);
    EXPECT_EQ(Link(road->Node2, Node<NodeOnGiant>("h", 90, 90), EDGE_HELPER)->Length, 0);
}

TEST_F(PathGraphTest, RoutesCostWholePixelsAndStayUnderTheirLimit) {
    gPathNode *a = Node("a", 0, 0), *b = Node("b", 10.9, 0), *c = Node("c", 21.8, 0);
    gPathEdge* first = Link(a, b);
    Link(b, c);
    gPathEdge* deadEnd = Link(a, Node("d", 0, 30));

    const Route route = m_paths.FindPathToNode(a, c, EDGEMASK_ALL);
    ASSERT_EQ(route.size(), 3u);
    // Each length is cut to whole pixels before adding: 10.9 counts as 10 twice, which makes 20,
    // not 21.
    EXPECT_EQ(route[2].Distance, 20);
    // No edge leads to the start, so its entry holds the last link added to that node, although
    // the route does not take it. Later entries hold the edge they were reached by.
    EXPECT_EQ(route[0].Edge, deadEnd);
    EXPECT_EQ(route[1].Edge, first);

    // The limit itself is excluded: a route that costs 20 fails under 20 and passes under 21.
    EXPECT_EQ(Way(a, c, EDGEMASK_ALL, 20), "");
    EXPECT_EQ(Way(c, a, EDGEMASK_ALL, 21), "cba");
    EXPECT_EQ(Way(a, a, 0), "a");
}

TEST_F(PathGraphTest, GiantsDoNotClimbAndAreNoShortCut) {
    // The way over b costs 206 + 206 = 412 and the one over d 53 + 53 = 106. Helper edges to a
    // giant have length 0, so the way over F would win if it were open to ordinary routes.
    gPathNode *a = Node("a", 0, 0), *b = Node("b", 50, 200), *c = Node("c", 100, 0), *d = Node("d", 50, 20);
    Link(a, b);
    Link(b, c);
    Link(a, d, EDGE_CLIMB);
    Link(d, c, EDGE_UNKNOWN);
    gPathNode *foot = Node<NodeOnGiant>("F", 50, 0), *head = Node<NodeOnGiant>("H", 50, -90);
    Link(foot, head, EDGE_CLIMB);
    Link(a, foot, EDGE_HELPER);
    Link(c, foot, EDGE_HELPER);

    // The unknown type takes the top bit: there is no shift by a negative count, which would be undefined.
    static_assert(AStar::MaskAllows(EDGEMASK_ALL, EDGE_UNKNOWN));
    static_assert(AStar::MaskAllows(EdgeMask{1} << 31, EDGE_UNKNOWN));
    static_assert(!AStar::MaskAllows(EDGEBIT_WALK | EDGEBIT_CLIMB | EDGEBIT_HELPER, EDGE_UNKNOWN));
    EXPECT_EQ(Way(a, c, EDGEBIT_WALK), "abc");
    // Climbing opens the link from a to d, but the one from d to c is of the unknown type and
    // stays shut.
    EXPECT_EQ(Way(a, c, EDGEBIT_WALK | EDGEBIT_CLIMB), "abc");
    EXPECT_EQ(Way(a, c), "adc");
    EXPECT_EQ(Way(a, c, EDGEEXBIT_LIMB), "aFc");
    // A route may use a giant's nodes when it starts or ends on one.
    EXPECT_EQ(Way(a, head), "aFH");
    EXPECT_EQ(Way(head, c), "HFc");
}

TEST_F(PathGraphTest, TheGroundIsTheNearestWalkEdgeBelow) {
    gPathNode* entry = Node("entry", 0, 110);
    // AddTailNode extends the chain at its far end, so the path runs entry, a, b, c. The upper
    // edge covers x from 0 to 200, the lower one from 100 to 400.
    gPathEdge* upper = entry->AddTailNode(Node("a", 200, 110), EDGE_WALK);
    const gPathEdge* rope = entry->AddTailNode(Node("b", 100, 340), EDGE_CLIMB);
    gPathEdge* lower = entry->AddTailNode(Node("c", 400, 340), EDGE_WALK);
    lower->Room = ROOM_WATER;
    m_paths.SetEntryNodes({entry});

    EXPECT_EQ(m_paths.GetGroundBelow(150, -300), upper);
    EXPECT_EQ(m_paths.GetGroundBelow(150, 110), upper);
    EXPECT_EQ(m_paths.GetGroundBelow(150, 111), lower);
    EXPECT_EQ(m_paths.GetGroundBelow(50, 120), upper) << "with nothing below, the edge just above";
    EXPECT_EQ(m_paths.GetGroundBelow(450, 0), nullptr);
    EXPECT_EQ(m_paths.GetGroundBelow(150, 600), nullptr);
    EXPECT_EQ(m_paths.GetGroundBelow(300, 0, [](const gPathEdge& edge) { return edge.Room == 0; }), nullptr);

    // The rope passes x = 152 at this height. The closest edge may be a climbing one, unlike the
    // ground.
    EXPECT_EQ(m_paths.FindClosestEdge(150, 220), rope);
    EXPECT_EQ(m_paths.FindPathNodeAt(400, 340), lower->Node2);
    EXPECT_EQ(m_paths.FindPathNodeAt(400.01, 340), nullptr);

    EXPECT_THROW(m_paths.AddEdgeToGrid(upper), std::logic_error);
    m_paths.RemoveEdgeFromGrid(upper);
    EXPECT_EQ(m_paths.GetGroundBelow(150, 0), lower);
}

TEST_F(PathGraphTest, TearingDownABranchLeavesNoWayIntoIt) {
    gPathNode *road = Node("road", 0, 0), *foot = Node("foot", 0, -10), *top = Node("top", 0, -40);
    const gPathEdge* connector = Link(road, foot);
    const gPathEdge* stairs = Link(foot, top, EDGE_CLIMB);

    // The connector hangs on the road as well, so it must also leave the road's list. Cleared
    // edges can still be read afterwards.
    foot->DestroyAll();
    EXPECT_TRUE(connector->IsCleared());
    EXPECT_TRUE(stairs->IsCleared());
    EXPECT_TRUE(road->Edges.empty());
    EXPECT_EQ(Way(road, top), "");
}

TEST_F(PathGraphTest, MarkersFormAChainInTheOrderOfTheirNumbers) {
    const auto clip = std::make_shared<Sprite>();
    for (const auto& [name, kind] :
         {std::pair{"node2", "sprPathNode"}, {"node10", "sprPathNode"}, {"node1", "sprClimbPathNode"}}) {
        const auto marker = Library::Create(kind);
        marker->name = name;
        // Records the order of adding: node1 comes last and gets 2, which the conversion below
        // turns into 102. Sorted as text, node10 would come before node2.
        marker->x = clip->NumChildren();
        clip->AddChild(marker);
    }

    gPathNode* head = gUtil::CreatePathFromMarkers(*clip, [](Vec2 local) { return local + Vec2{100, 0}; });
    EXPECT_EQ(clip->NumChildren(), 0);
    EXPECT_EQ(head->Position.x, 102);
    gPathNode* tail = head->GetEdgesTailNode();
    // The edge takes its type from the marker it starts at. This search works from either end of
    // the chain but wants the names in chain order; the NoOrder one takes them either way but
    // finds nothing behind its starting node.
    EXPECT_EQ(gUtil::FindEdgeContainingNodes(tail, "node1", "node2")->Type, EDGE_CLIMB);
    EXPECT_EQ(gUtil::FindEdgeContainingNodes(head, "node2", "node10")->Type, EDGE_WALK);
    EXPECT_EQ(gUtil::FindEdgeContainingNodes(head, "node10", "node2"), nullptr);
    EXPECT_EQ(gUtil::FindEdgeContainingNodes_NoOrder(head, "node10", "node2"), tail->GetFirstEdge());
    EXPECT_EQ(gUtil::FindEdgeContainingNodes_NoOrder(tail, "node1", "node2"), nullptr);
}

}  // namespace
