#pragma once

#include <deque>

#include "krenn/vrParticleMgr.h"
#include "screens/mcGUI.h"

class SimpleButton;
struct UpgradeOffer;
enum class UpgradeRow;

// Where honour buys permanent upgrades for the hero, the towers and the spells; every purchase is saved at
// once. It can also take all of them back, and switch the hero. It lies over the world map, with its origin
// at the top left of the view. What is on offer, and at what price, is up to UpgradeOffers.
class mcUpgradeGUICls : public mcGUI {
public:
    mcUpgradeGUICls();
    void Destroy() override;

    std::function<void()> ClosedCb;

    void SetHonorPts(int points) { SetNumber("txtHonorPts", points); }

private:
    // One button with all that goes with it.
    struct Ware {
        UpgradeRow Row;
        std::function<UpgradeOffer()> Offer;
        SimpleButton* Button = nullptr;
        Sprite* PriceTag = nullptr;
        DisplayObject* Glow = nullptr;
        DisplayObject* Check = nullptr;  // in the grid
    };

    // ---- The screen (mcUpgradeGUICls.cpp)

    void OnIntroFinished();
    void AnimateSwitchHeroBtn();
    void OnExitClick();
    void OnExitFinished();
    void OnResetClick();
    void OnConfirmResetUpgrades();
    void OnSwitchHero();
    void OnConfirmSwitchHero();
    void OnHeroSelectClosed();
    void AdNetworkShowcaseAd();
    void RemoveAd();

    // ---- The wares (mcUpgradeGUIClsWares.cpp)

    void CreateHeroUpgradePrices();
    void CreateTowerUpgradeBtns();
    void CreateGeneralUpgradeBtns();
    void AddGridWare(const std::string& symbol, const std::string& rowName, int row, int column,
                     std::function<UpgradeOffer()> offer);
    Ware& AddWare(SimpleButton& button, UpgradeRow row, std::function<UpgradeOffer()> offer);
    void UpdateDisplay();
    void UpdateWare(const Ware& ware);
    void Buy(const Ware& ware);
    void ShowTooltip(const Ware& ware);
    void HideTooltip();

    static inline int _viewCount = 0;

    std::deque<Ware> m_wares;
    vrParticleMgr m_particleMgr;
    std::shared_ptr<Sprite> m_sparkles;  // on the GUI layer; it lets the mouse through
    std::shared_ptr<Sprite> m_tooltip;
    std::shared_ptr<DisplayObject> m_ad;
    Lifetime m_pulse;
    std::string m_prevHero;  // while another hero is being chosen
};
