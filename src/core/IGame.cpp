/*
 * Builds the tree of layers and screens, starts and ends the game, clears the display between
 * battles and keeps the sound settings. Launch creates the root, then the sorter and the battle
 * controller, and from then on the stage's frame event steps the controller. Shutdown undoes this
 * and clears s_instance last, since Game() and GetLayer() go through it.
 */
#include "core/IGame.h"

#include <stdexcept>

#include "core/Constants.h"
#include "core/QuickZemb.h"
#include "core/SaveNotices.h"
#include "core/SaveSlots.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "platform/BuildSettings.h"
#include "platform/Documents.h"
#include "platform/Links.h"
#include "platform/Store.h"
#include "platform/display/Stage.h"
#include "screens/mcPopupDialogCls.h"

namespace {

// These names are what the saved settings are found by: under a changed key an older setting is
// missed, and its sound comes back at full volume.
constexpr const char* SETTINGS_STORE = "GameSettings";
constexpr const char* MUTE_SOUNDS = "MuteSounds";
constexpr const char* MUTE_MUSIC = "MuteMusic";

// Removed objects live to the end of the frame, and must not act in it.
void Silence(DisplayObject& object) {
    object.EndSubscriptions();
    if (const Sprite* container = object.AsSprite()) {
        for (const auto& child : container->Children()) Silence(*child);
    }
}

void DropChildren(Sprite& container, const std::function<bool(const DisplayObject&)>& isKept = {}) {
    // The loop walks a copy, since RemoveChild changes the list of children. Without isKept every
    // child goes; the empty function is tested first because calling it would throw.
    for (const auto& child : std::vector(container.Children())) {
        if (isKept && isKept(*child)) continue;
        Silence(*child);
        container.RemoveChild(*child);
    }
}

}  // namespace

IGame::IGame() {
    if (s_instance) throw std::logic_error("Multiple Instance");
    s_instance = this;
    // Children are drawn in the order they are added, so m_screens, added just before the GUI
    // layer, lies over the battle's layers and under the GUI.
    for (int index = LAYER_BG; index <= LAYER_GUI; ++index) {
        if (index == LAYER_GUI) m_screens = AddNew<Sprite>();
        m_layers.at(static_cast<std::size_t>(index)) = AddNew<Sprite>();
    }
}

IGame::~IGame() {
    // After Shutdown another game may be launched while this object is still held somewhere; its
    // late end must not clear the new game's pointer.
    if (s_instance == this) s_instance = nullptr;
}

std::shared_ptr<IGame> IGame::Launch() {
    const auto root = Stage::Get().AddNew<IGame>();
    root->m_sorter = std::make_unique<DepthSorter>();
    root->m_game = std::make_unique<gGame>();
    // Set before Initialize, so that a document that fails during it is reported too, and after
    // m_game exists, which OnDocumentFailed uses.
    Documents::FailedCb = [](const std::string& name, const std::string& fault) {
        GetInstance()->OnDocumentFailed(name, fault);
    };
    root->m_game->Initialize();
    RestoreGameSettings();
    Stage::Get().AddListener(EventType::EnterFrame, *root, [](Event&) { Game()->Update(); });
    return root;
}

void IGame::Shutdown() {
    EndSubscriptions();
    Documents::FailedCb = nullptr;
    m_game->DestroyGame();
    DropScreens();
    RemoveFromParent();
    // What is let go of here may still use the services.
    Stage::Get().ReleaseRemoved();
    QuickZemb::Disconnect();
    m_game->Destroy();
    m_game = nullptr;
    m_sorter = nullptr;
    s_instance = nullptr;
}

void IGame::ClearStage() {
    m_game->DestroyGame();
    DropScreens();
    // The pause belongs to the controller, which outlives the battle, so it is lifted here or
    // would carry over into the next one.
    m_game->SetPause(false);
}

void IGame::SkipToBattle(int level) {
    ClearStage();
    // Without an achievement manager no profile has been loaded yet, so the first slot's is loaded
    // before the battle starts.
    if (!m_game->GetAchievementMgr()) m_game->LoadGame(0);
    m_game->InitGame(level);
}

void IGame::ShowScreen(std::shared_ptr<DisplayObject> screen) {
    m_screens->AddChild(std::move(screen));
}

void IGame::DropScreens() {
    DropChildren(*m_screens);
    DropChildren(GetLayer(LAYER_GUI));
    // The layers and m_screens stay, as they stand at or below the GUI layer's index; what was
    // added to the root later, such as the maker's intro, goes. Removing a child above that index
    // does not shift it.
    DropChildren(*this, [this](const DisplayObject& child) {
        return ChildIndex(child) <= ChildIndex(GetLayer(LAYER_GUI));
    });
    DropChildren(Stage::Get(), [this](const DisplayObject& child) { return &child == this; });
}

void IGame::SetScroll(double scrollX, double scrollY) {
    // The GUI layer and the screens are left out, so they stay in place while the world moves.
    for (const int layer : {LAYER_BG, LAYER_OBJECT, LAYER_FOREGROUND})
        GetLayer(layer).SetPosition(scrollX, scrollY);
}

// The setting holds for this run all the same.
void IGame::SaveGameSettings(const Settings& settings) {
    Store& store = Store::Open(SETTINGS_STORE);
    store.Data()[MUTE_SOUNDS] = settings.MuteSounds;
    store.Data()[MUTE_MUSIC] = settings.MuteMusic;
    const WriteFault fault = store.Flush();
    SaveNotices::ShowFailedWrite("Your sound settings", fault, store.IsLeftAlone());
}

void IGame::ReportSaveTroubles() {
    SaveNotices::ShowFolderTrouble();
    Store& settings = Store::Open(SETTINGS_STORE);
    const std::string notice = SaveNotices::OfSettings(settings.TakeTroubleReport(), settings.ReadFault());
    if (!notice.empty()) mcPopupDialogCls::ShowNotice(notice);
    const std::string repair = SaveNotices::OfRepairRecord(SaveSlots::TakeRepairTrouble());
    if (!repair.empty()) mcPopupDialogCls::ShowNotice(repair);
    // The first start's repair reads every slot before the player can open one, and a game that it kept as
    // damaged under another name is gone from its slot at the next start: the player hears of it now, not
    // only once the slots are opened in this run.
    for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
        const SaveSlots::LoadResult result = SaveSlots::TakeTroubleOfReadSlot(slot);
        const WriteFault cause =
            result == SaveSlots::LoadResult::NotRead ? SaveSlots::WhyNotRead(slot) : WriteFault::None;
        const std::string ofSlot = SaveNotices::OfSlot(slot, result, cause);
        if (!ofSlot.empty()) mcPopupDialogCls::ShowNotice(ofSlot);
    }
}

void IGame::RestoreGameSettings() {
    const nlohmann::json& settings = Store::Open(SETTINGS_STORE).Data();
    const auto volumeUnless = [&](const char* key) {
        // Only a stored true mutes: a missing key, false or a value of another type, such as the
        // text "true", gives volume 1.
        return settings.contains(key) && settings.at(key) == true ? 0.0 : 1.0;
    };
    SoundMgr& sounds = SoundMgr::GetInstance();
    sounds.SetVolume2(volumeUnless(MUTE_SOUNDS), SoundMgr::GROUP_SFX);
    // One setting rules both the effects and the GUI sounds, so the two groups are set alike.
    sounds.SetVolume2(volumeUnless(MUTE_SOUNDS), SoundMgr::GROUP_GUI);
    sounds.SetVolume2(volumeUnless(MUTE_MUSIC), SoundMgr::GROUP_MUSIC);
}

void IGame::GotoSponsor() {
    Links::Open(BuildSettings::Get().SponsorUrl);
}

void IGame::GotoSponsorGamePage() {
    Links::Open(BuildSettings::Get().SponsorGamePageUrl);
}

void IGame::GotoSponsorSocial1() {
    Links::Open(BuildSettings::Get().SponsorSocial1Url);
}

void IGame::GotoSponsorSocial2() {
    Links::Open(BuildSettings::Get().SponsorSocial2Url);
}

void IGame::GotoVaroGames() {
    Links::Open(BuildSettings::Get().VaroGamesUrl);
}

void IGame::GotoVaroSocial1() {
    Links::Open(BuildSettings::Get().VaroSocial1Url);
}

void IGame::GotoVaroSocial2() {
    Links::Open(BuildSettings::Get().VaroSocial2Url);
}

void IGame::GotoMoreGames() {
    Links::Open(BuildSettings::Get().MoreGamesUrl);
}
