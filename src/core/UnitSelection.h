#pragma once

#include <memory>

#include "platform/Lifetime.h"

class DisplayObject;
class gUnit;
class Sprite;
struct Event;

// The one selected unit: the ellipse at its feet, and its card in the HUD with a tooltip on each of the four
// vulnerability icons.
class UnitSelection {
public:
    static constexpr int UNITINFO_X = 505;
    static constexpr int UNITINFO_Y = 450;

    explicit UnitSelection(Sprite& hud);

    gUnit* GetUnit() const { return m_selUnit; }
    // Null selects none.
    void Select(gUnit* unit);
    // Keeps the ellipse under the unit and the card's hit points up to date.
    void Update();

private:
    void DrawEllipse();
    void OnVulnerabilityMouseOver(const Event& event);
    void OnVulnerabilityMouseOut(const Event& event);
    void ShowVulnerabilityTooltip(const DisplayObject& icon, const char* word, double vulnerability);

    Lifetime m_listeners;
    Sprite& m_hud;
    gUnit* m_selUnit = nullptr;
    std::shared_ptr<Sprite> m_unitInfoPanel;
    std::shared_ptr<Sprite> m_vulnerabilityTooltip;
    std::shared_ptr<Sprite> m_selCircle;
};
