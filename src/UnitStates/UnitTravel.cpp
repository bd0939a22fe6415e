/*
 * Route and crossing steps shared by the path-following states. StartCrossing records the edge
 * and, for one between map and giant, starts the fitting climb; TakeOnCurEdge later makes the
 * recorded edge the unit's own.
 */
#include "UnitStates/UnitTravel.h"

#include "giants/gEdgeToGiant.h"
#include "units/gUnit.h"
#include "world/gPathNode.h"

EdgeMask UnitTravel::GetEdgeMask() const {
    return Unit().AsGiant() ? EDGEBIT_WALK : EDGEMASK_ALL;
}

gPathEdge* UnitTravel::GetNextEdge() const {
    const Route& path = *Unit().m_path;
    // A path of one entry yields its only edge. The path must exist and not be empty.
    return path[path.size() > 1 ? 1 : 0].Edge;
}

void UnitTravel::DropFirstEntry() {
    std::optional<Route>& path = Unit().m_path;
    if (path && !path->empty()) path->erase(path->begin());
}

// The edge may have been taken down while the unit was on its way there.
void UnitTravel::TakeOnCurEdge() {
    if (m_curEdge && !m_curEdge->IsCleared()) Unit().SetCurEdge(m_curEdge);
}

bool UnitTravel::StartCrossing(gPathEdge* edge) {
    m_curEdge = edge;
    auto* helperEdge = dynamic_cast<gEdgeToGiant*>(edge);
    if (!helperEdge) return false;

    const std::optional<Route>& path = Unit().m_path;
    if (!path || path->size() < 2) {
        m_curEdge = Unit().GetCurEdge();
        return false;
    }
    // A limb node ahead means climbing on, any other means climbing off.
    if ((*path)[1].Node->IsLimbNode()) {
        m_climbGiant.SetPathEdge(helperEdge);
        SetChild(&m_climbGiant);
    } else {
        m_climbOffGiant.SetPathEdge(helperEdge);
        SetChild(&m_climbOffGiant);
    }
    return true;
}
