#pragma once

#include <memory>
#include <string>

#include "core/gActor.h"

class DisplayObject;
class gContextMenu;
class gTower;
class Sprite;

// A site where the player can build one tower. A click opens the build menu, whose buttons preview a tower's
// range and figures. Guards keep their nearest spot disabled until they are beaten, and a sale frees it
// again.
class gTowerSpot : public gActor {
public:
    enum State { STATE_NORMAL, STATE_BUILT, STATE_DISABLED };

    static constexpr double DEPTH_OFFSET = -12;
    static constexpr double TOOLTIP_WIDTH = 178;
    static constexpr double TOOLTIP_HEIGHT = 144;

    // Takes a clip that is already in place.
    void InitTowerSpot(std::shared_ptr<vrMovie> clip);
    void Enable(bool bEnable);

    // Pays for a tower of that type and starts it. The caller sees to it that the gold suffices.
    gTower& Build(const std::string& type);

    State GetState() const { return m_state; }
    gTower* GetTower() const { return m_tower; }  // null unless one stands here

    void Update() override;
    void Destroy() override;
    bool OnMouseOver() override;
    bool OnMouseLeave() override;
    bool OnMouseDown() override;
    bool OnMouseUp() override;

    // Fills the panel with a tower type's figures if it is not shown yet, and places it by the button.
    // `level` is the tower's, or -1 for one that is not built.
    static void ShowTowerTooltip(Sprite& panel, int level, DisplayObject& button, const std::string& type);
    static void HideTowerTooltip(Sprite& panel);

    // For a view that scrolls: a shown panel stays by its button while the pointer does, and else goes.
    static void FollowTowerTooltip(Sprite& panel);

    // The button whose tooltip was opened last; null once the tooltip or the button is gone.
    static DisplayObject* GetHoverBtn() { return m_hoverBtn.lock().get(); }

private:
    void OpenBuildMenu();
    void OnButtonMouseUp(const std::string& name, gContextMenu& menu);
    void OnButtonMouseOver(const std::string& name, gContextMenu& menu);
    void OnButtonMouseOut(const std::string& name, gContextMenu& menu);
    static void OnGoldChanged(gContextMenu& menu);
    void ForgetMenu();
    void HidePreview();
    void ShowRestingLook();

    static inline std::weak_ptr<DisplayObject> m_hoverBtn;

    State m_state = STATE_NORMAL;
    gTower* m_tower = nullptr;
    gContextMenu* m_buildMenu = nullptr;
    std::shared_ptr<DisplayObject> m_rangePreview;
    std::shared_ptr<Sprite> m_tooltip;
};
