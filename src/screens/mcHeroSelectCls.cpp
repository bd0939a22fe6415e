/*
 * Writes the chosen hero and aura into the profile, then leaves by one of two ways. For a new
 * game, TurnPageTo opens the next screen. In a switch, the screen runs the transition itself and
 * reports through CloseCb.
 */
#include "screens/mcHeroSelectCls.h"

#include "core/IGame.h"
#include "core/gGame.h"
#include "core/gGameData.h"

mcHeroSelectCls::mcHeroSelectCls() : mcGUI("mcHeroSelect") {
    OnClick("meleeBtn", [this] { Choose(HERO_MELEE, AURA_AGILITY); });
    OnClick("mageBtn", [this] { Choose(HERO_MAGE, AURA_FROST); });
    OnClick("archerBtn", [this] { Choose(HERO_ARCHER, AURA_DAMAGE); });
    OnClick("exitBtn", [this] { LeaveFor([] { IGame::GetInstance()->OpenSaveSlotSelect(); }); });
}

void mcHeroSelectCls::Choose(const char* heroType, const char* aura) {
    gGameData& profile = *IGame::Game()->GetGameData();
    // The profile changes at the click, before the page has begun to turn.
    profile.HeroType = heroType;
    profile.HeroAura = aura;
    LeaveFor([] { IGame::GetInstance()->OpenWorldMap(); });
}

// A switch has nothing to open: the upgrade screen still lies beneath.
void mcHeroSelectCls::LeaveFor(std::function<void()> openNext) {
    if (!m_bInGameSwitching) {
        TurnPageTo(std::move(openNext));
        return;
    }
    // `openNext` is dropped here, for a choice and for the exit button alike.
    StartTransition([this] { CloseSwitchHeroInGame(); }, [this] { OnInGameSwitchFinished(); });
}

void mcHeroSelectCls::CloseSwitchHeroInGame() {
    visible = false;
    OpenTransition();
}

void mcHeroSelectCls::OnInGameSwitchFinished() {
    // The callback runs before Destroy, while the screen that holds it is still whole.
    if (CloseCb) CloseCb();
    Destroy();
}
