#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "engine/DepthSorter.h"
#include "platform/display/Sprite.h"

class gGame;
class mcHeroSelectCls;

// The root of everything that the game shows. It owns the four layers, the depth sort and the battle
// controller, which it steps once a frame, and it opens the full screens. A child added to it lies above all
// the layers. There is one at a time.
class IGame : public Sprite {
public:
    struct Settings {
        bool MuteSounds = false;
        bool MuteMusic = false;
    };

    // Puts a game on the stage of a live Platform and starts its services. It shows nothing until
    // ShowStartUp() or SkipToBattle().
    static std::shared_ptr<IGame> Launch();
    // Ends the game, whatever it is doing, so that another can be launched.
    void Shutdown();
    // The preloader, the intros and then the main menu.
    void ShowStartUp();
    // For tools and tests: drops every screen and starts a battle. A game without a profile takes the first
    // save slot's, or a new one. Levels count from 0.
    void SkipToBattle(int level);
    // Ends any battle and drops every screen.
    void ClearStage();

    IGame();
    ~IGame() override;

    static IGame* GetInstance() { return s_instance; }
    static gGame* Game() { return s_instance->m_game.get(); }
    static Sprite& GetLayer(int index) { return *s_instance->m_layers.at(static_cast<std::size_t>(index)); }

    static Party GetOpposingParty(Party party) { return party == PARTY_ENEMY ? PARTY_PLAYER : PARTY_ENEMY; }
    static void SaveGameSettings(const Settings& settings);
    // Tells the player, once each, why the save folder keeps nothing and what became of a settings file, or
    // of a slot's file that has been read, that could not be used. The main menu asks for it; so does the
    // first look at a slot.
    static void ReportSaveTroubles();

    static void GotoSponsor();
    static void GotoSponsorGamePage();
    static void GotoSponsorSocial1();
    static void GotoSponsorSocial2();
    static void GotoVaroGames();
    static void GotoVaroSocial1();
    static void GotoVaroSocial2();
    static void GotoMoreGames();

    // A new screen lies over the old one, which removes itself, and under all else on the GUI layer.
    static void OpenCreditsPage();
    void OpenMainMenu();
    void OpenSaveSlotSelect();
    mcHeroSelectCls* OpenHeroSelection(bool bInGameSwitching = false);
    void OpenWorldMap();

    // Shows the world's origin at this point of the screen.
    void SetScroll(double scrollX, double scrollY);

    void AddToSortList(DisplayObject& object) { m_sorter->Add(object); }
    void RemoveFromSortList(DisplayObject& object) { m_sorter->Remove(object); }
    void ClearSortList() { m_sorter->Clear(); }
    void SortDrawOrder() { m_sorter->Sort(); }

    bool enabled = true;  // false while a level loads
    // Once the player has been told that the game cannot go on, and has said so.
    bool IsFinished() const { return m_bFinished; }
    // What the player was last told of a document that could not be loaded; empty if nothing was.
    const std::string& GetDocumentNotice() const { return m_documentNotice; }

private:
    void ShowScreen(std::shared_ptr<DisplayObject> screen);
    void DropScreens();
    void ShowSponsorIntro();
    void ShowMakerIntro();
    void OnDocumentFailed(const std::string& name, const std::string& fault);
    static void RestoreGameSettings();

    static inline IGame* s_instance = nullptr;

    std::array<std::shared_ptr<Sprite>, LAYER_GUI + 1> m_layers;
    std::shared_ptr<Sprite> m_screens;
    std::unique_ptr<DepthSorter> m_sorter;
    std::unique_ptr<gGame> m_game;
    bool m_bFinished = false;
    std::string m_documentNotice;
};
