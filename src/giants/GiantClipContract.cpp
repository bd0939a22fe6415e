// What a giant's art must have for the rules to work. A mistake here would otherwise show much later, as a
// giant that nobody can climb or an attack that never ends.

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/gUtil.h"
#include "engine/ShapeSprite.h"
#include "giants/GiantClip.h"
#include "krenn/kUtil.h"

namespace {

using NodePair = GiantClip::NodePair;

std::string Quoted(std::string_view name) {
    return '"' + std::string(name) + '"';
}

// Compares the tables of one clip with its art and throws at the first mismatch. While it walks
// the limbs it builds a graph of named nodes, on which the later checks rely.
class ContractCheck {
public:
    explicit ContractCheck(GiantClip& clip) : m_clip(clip) {}

    void Run() {
        if (m_clip.LimbNames.empty()) Fail("it has no limbs");
        for (const std::string& limb : m_clip.LimbNames) CheckLimb(limb);
        // Connectors name nodes of two limbs, so every limb must have added its nodes first. The
        // search for cycles in turn needs all the edges.
        for (const NodePair& connector : m_clip.LimbConnectorEdges) AddEdge(connector);
        for (const auto& node : m_nodes) CheckNoCycleFrom(node.first);
        CheckWeakPoint();
        CheckGroundMarker();
        CheckLabels();
    }

private:
    struct Node {
        // In the space of the whole clip, so that markers of different limbs can be compared.
        Vec2 Position;  // in the clip
        std::vector<std::string> Next = {};
    };

    // Never returns, which is why callers use a pointer or iterator right after testing it.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("Giant clip " + Quoted(m_clip.ClassName()) + ": " + what);
    }

    void CheckLimb(const std::string& name) {
        auto* limb = dynamic_cast<Clip*>(kUtil::FindDisplayObjectByName(m_clip, name));
        if (!limb) Fail("limb " + Quoted(name) + " is missing, or is no clip");
        // One limb with the marker is enough; CheckWeakPoint() reads the result once all limbs are
        // done.
        m_bWeakPointFound = m_bWeakPointFound || limb->FindChild(GiantClip::WEAK_POINT);

        const ShapeSprite* shape = gUtil::FindCollisionShape(*limb);
        // The shape must be a direct child of the limb; one that lies deeper does not count.
        if (!shape || shape->Parent() != limb || shape->Width() < 1 || shape->Height() < 1) {
            Fail("limb " + Quoted(name) + " has no collision shape");
        }

        const auto pairs = m_clip.LimbNodes.find(name);
        if (pairs == m_clip.LimbNodes.end()) return;
        for (const NodePair& pair : pairs->second)
            AddEdge({AddNode(*limb, pair.From), AddNode(*limb, pair.To)});
    }

    std::string AddNode(const Clip& limb, const std::string& markerName) {
        const auto* marker = limb.FindChild<sprPathNode>(markerName);
        if (!marker) Fail("limb " + Quoted(limb.name) + " has no path marker " + Quoted(markerName));
        std::string fullName = limb.name + "_" + markerName;
        // A marker shared by several edges keeps its first node. The mammoth's body_node2 starts
        // more than one edge, and replacing the node at the second would lose the first from Next.
        m_nodes.try_emplace(fullName, Node{kUtil::ToLocal(m_clip, limb, marker->Position())});
        return fullName;
    }

    Node& GetNode(const std::string& name) {
        const auto found = m_nodes.find(name);
        if (found == m_nodes.end()) Fail("there is no node " + Quoted(name));
        return found->second;
    }

    void AddEdge(const NodePair& edge) {
        Node& from = GetNode(edge.From);
        // The distance is squared, so 0.01 means that joined nodes must be at least 0.1 apart.
        if (from.Position.SqDistance(GetNode(edge.To).Position) < 0.01) {
            Fail("nodes " + Quoted(edge.From) + " and " + Quoted(edge.To) + " are joined but coincide");
        }
        from.Next.push_back(edge.To);
    }

    // A depth-first search. A node is in m_entered from its first visit, and in m_cycleFree once
    // everything after it is done. With a to b and b to a, the search enters a, then b, then meets
    // a again, entered but not finished, and fails.
    void CheckNoCycleFrom(const std::string& name) {
        // Must come before the insertion below. The golem's Body_node3 is reached from both node1
        // and node2, and the second visit would otherwise pass for a cycle.
        if (m_cycleFree.contains(name)) return;
        if (!m_entered.insert(name).second) Fail("its edges form a cycle through " + Quoted(name));
        for (const std::string& next : GetNode(name).Next) CheckNoCycleFrom(next);
        m_cycleFree.insert(name);
    }

    void CheckWeakPoint() {
        if (!m_bWeakPointFound) Fail("no limb has the child " + Quoted(GiantClip::WEAK_POINT));
        const auto& [from, to] = m_clip.WeakPointEdge;
        // Direction counts: the edge must be listed from the first node to the second, not the
        // other way round.
        if (std::ranges::count(GetNode(from).Next, to) == 0) {
            Fail("there is no weak-point edge from " + Quoted(from) + " to " + Quoted(to));
        }
    }

    // Parts are paired by index with those of the other instances, which keep their marker.
    void CheckGroundMarker() const {
        if (m_clip.Children().back()->name != GROUND_MARKER) {
            Fail("its topmost child must be " + Quoted(GROUND_MARKER));
        }
    }

    // Every attack needs a label for its start and one for its end. The names come from the
    // script-only list and from the area markers: "attackarea_stomp" asks for "stomp" and
    // "stomp_end".
    void CheckLabels() const {
        std::vector<std::string> labels = {ANIM_WALK, ANIM_DEAD};
        const auto addAttack = [&](const std::string& name) {
            labels.insert(labels.end(), {name, name + "_end"});
        };
        for (const std::string& attack : m_clip.AttackDescs) addAttack(attack);
        for (const auto& child : m_clip.Children()) {
            if (child->name.starts_with(GiantClip::ATTACK_AREA_PREFIX)) {
                addAttack(child->name.substr(GiantClip::ATTACK_AREA_PREFIX.size()));
            }
        }
        for (const std::string& label : labels) {
            if (!m_clip.FindLabel(label)) Fail("it has no label " + Quoted(label));
        }
    }

    GiantClip& m_clip;
    std::map<std::string, Node> m_nodes;
    std::set<std::string> m_entered;
    std::set<std::string> m_cycleFree;
    bool m_bWeakPointFound = false;
};

}  // namespace

// The tables must be complete by now, so it cannot be called from this base class's constructor,
// which runs before the subclass fills them.
void GiantClip::CheckContract() {
    ContractCheck(*this).Run();
}
