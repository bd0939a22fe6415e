// The way from start-up to the main menu, and the openers of the full screens.

#include "core/IGame.h"
#include "core/QuickZemb.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/BuildSettings.h"
#include "screens/ZembIntro.h"
#include "screens/mcCreditsCls.h"
#include "screens/mcHeroSelectCls.h"
#include "screens/mcMainMenuCls.h"
#include "screens/mcPopupDialogCls.h"
#include "screens/mcPreloader.h"
#include "screens/mcSaveSlotSelectCls.h"
#include "screens/mcWorldMapCls.h"
#include "screens/varo_anim.h"

namespace {

template <class T>
std::shared_ptr<T> MakeCentred() {
    auto screen = std::make_shared<T>();
    screen->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    return screen;
}

}  // namespace

void IGame::ShowStartUp() {
    const bool bSponsored = BuildSettings::Get().PORTAL == PORTAL_ZEMBRIA;
    if (bSponsored) QuickZemb::connectToZemb([] { QuickZemb::bOnZemb = true; });

    const auto preloader = MakeCentred<mcPreloader>();
    preloader->StartCb = [this, bSponsored] { bSponsored ? ShowSponsorIntro() : ShowMakerIntro(); };
    ShowScreen(preloader);
}

void IGame::ShowSponsorIntro() {
    const auto intro = MakeCentred<ZembIntro>();
    intro->ZembFinishCb = [this](ZembIntro& finished) {
        finished.Destroy();
        ShowMakerIntro();
    };
    ShowScreen(intro);
}

// The intro's last frames fade out over the menu.
void IGame::ShowMakerIntro() {
    const auto intro = MakeCentred<varo_anim>();
    intro->IntroFinishedCb = [this](varo_anim&) { OpenMainMenu(); };
    intro->FinishCb = [](varo_anim& finished) { finished.Destroy(); };
    AddChild(intro);
}

void IGame::OpenMainMenu() {
    const auto menu = MakeCentred<mcMainMenuCls>();
    menu->Initialize();
    ShowScreen(menu);
    ReportSaveTroubles();
}

void IGame::OpenCreditsPage() {
    GetInstance()->ShowScreen(MakeCentred<mcCreditsCls>());
}

void IGame::OpenSaveSlotSelect() {
    ShowScreen(MakeCentred<mcSaveSlotSelectCls>());
}

mcHeroSelectCls* IGame::OpenHeroSelection(bool bInGameSwitching) {
    const auto screen = MakeCentred<mcHeroSelectCls>();
    screen->SetInGameSwitching(bInGameSwitching);
    ShowScreen(screen);
    return screen.get();
}

void IGame::OpenWorldMap() {
    ShowScreen(MakeCentred<mcWorldMapCls>());
}

// A broken level or map costs only its battle. No screen works without the tables, so then the game ends.
void IGame::OnDocumentFailed(const std::string& name, const std::string& fault) {
    // The fault may lie in another document than the one being read: a level's waves are checked against
    // its map.
    const std::string document = name + ".xml";
    const std::string where = fault.find(".xml") == std::string::npos ? document + ": " + fault : fault;
    const bool bBattleWasLoading = m_game->GetLevelDesc() != nullptr;
    ClearStage();
    if (bBattleWasLoading) {
        OpenWorldMap();
        m_documentNotice = "This battle could not be loaded.\n" + where;
        mcPopupDialogCls::ShowNotice(m_documentNotice);
        return;
    }
    m_documentNotice = "The game must close.\n" + where;
    mcPopupDialogCls::ShowNotice(m_documentNotice)->ResultCb = [this](bool) { m_bFinished = true; };
}
