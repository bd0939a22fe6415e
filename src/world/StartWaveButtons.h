#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Rect.h"
#include "platform/Vec2.h"
#include "towers/MenuPart.h"

class btnStartWaveCls;
class gPathNode;
class Sprite;
struct gWaveDesc;

// The buttons that start the coming wave, one at each entry that it uses. They stay in view, pointing at an
// entry that is off the screen, and their tooltip lists the wave's groups.
class StartWaveButtons {
public:
    static constexpr double BTN_RADIUS = 44;
    static constexpr double BTN_REACH = 38;  // of the arrow's tip and of the halo, from the middle

    // The callback is told where on the screen the button was.
    explicit StartWaveButtons(std::function<void(Vec2)> pressedCb);

    bool AreShown() const { return m_wave != nullptr; }
    void Show(const gWaveDesc& wave);
    void DeleteStartWaveBtns();
    void PressFirst();
    // Follows the scrolling view.
    void Update();
    void SetRadialTimer(double fraction);

private:
    btnStartWaveCls* FindButtonByName(std::string_view entryName) const;
    void AddButton(const gPathNode& entry);
    void UpdateStartWaveBtns();
    void Press(const btnStartWaveCls& button);
    void OnWaveBtnMouseMove(btnStartWaveCls& button);
    void OnWaveBtnMouseOut();
    void ShowWaveTooltip(btnStartWaveCls& button);
    void HideWaveTooltip();

    std::function<void(Vec2)> m_pressedCb;
    Lifetime m_listeners;
    const gWaveDesc* m_wave = nullptr;
    std::vector<std::shared_ptr<btnStartWaveCls>> m_buttons;
    std::shared_ptr<Sprite> m_tooltip;
    btnStartWaveCls* m_hoverBtn = nullptr;           // the one whose tooltip is showing
    std::vector<std::vector<MenuPart>> m_usedMenus;  // the open menus under the pointer, and after they close
};
