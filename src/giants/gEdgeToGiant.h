#pragma once

#include "world/gPathEdge.h"

// Joins a node of the map or of a tower (Node1) to a node of a limb (Node2) for as long as the limb touches
// it.
class gEdgeToGiant : public gPathEdge {
public:
    gPathEdge* ConnectorEdge = nullptr;  // the edge that it hangs from

    void Clear() override {
        gPathEdge::Clear();
        ConnectorEdge = nullptr;
    }
};
