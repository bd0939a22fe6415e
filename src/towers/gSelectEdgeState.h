#pragma once

#include <functional>
#include <memory>

#include "krenn/vrState.h"
#include "platform/Vec2.h"

class gPathEdge;
class vrMovie;

// Picks a point on a path, or on the body of a giant: a crosshair snaps to the edge nearest to the pointer.
// It reports exactly once: the point on a click, or (0, 0) and no edge if it is destroyed before one. While
// no edge qualifies, the crosshair follows the pointer and a click does nothing.
class gSelectEdgeState : public vrState {
public:
    std::function<void(gSelectEdgeState& state, double x, double y, gPathEdge* edge)> SelectedCb;
    std::function<bool(const gPathEdge& edge)> EdgeFilterCb;  // replaces EdgeFilter

    void InitSelectEdge(std::shared_ptr<vrMovie> crosshair);
    void Destroy() override;
    void Update() override;
    void OnMouseUp(double x, double y) override;

protected:
    // Dry ground under the open sky, and giants that stand outdoors.
    static bool EdgeFilter(const gPathEdge& edge);

    bool HasEdge() const;
    void Report(Vec2 point, gPathEdge* edge);

    std::shared_ptr<vrMovie> m_crosshair;
    gPathEdge* m_selEdge = nullptr;
};
