#include "core/gGame.h"

#include <box2d/b2_world.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/AchievementMgr.h"
#include "core/BuiltIns.h"
#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/PhysicsDebugDraw.h"
#include "core/QuickZemb.h"
#include "core/UnitSelection.h"
#include "core/gActorMgr.h"
#include "core/gDataBank.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "engine/SoundMgr.h"
#include "engine/gPool.h"
#include "giants/gGiant.h"
#include "krenn/vrParticleMgr.h"
#include "krenn/vrStateMgr.h"
#include "platform/BuildSettings.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "screens/TextCooldownBtn.h"
#include "screens/gButton.h"
#include "screens/mcHUDCls.h"
#include "towers/gContextMenu.h"
#include "towers/gGameCursor.h"
#include "towers/gGameState.h"
#include "units/gUnitMgr.h"
#include "world/LevelCheck.h"
#include "world/PathArena.h"
#include "world/gContactListener.h"
#include "world/gEnemyMgr.h"
#include "world/gLevelDesc.h"
#include "world/gMap.h"
#include "world/gMinimap.h"
#include "world/gPathMgr.h"

namespace {

constexpr int POOL_BLOCK_SIZE = 5;
constexpr int PARTICLE_BLOCK_SIZE = 16;
constexpr double BATTLE_MUSIC_VOLUME = 0.4;
const b2Vec2 PHYSICS_GRAVITY{0, 100};

gGameCursor* CreateCursor(gActorMgr& actors) {
    auto& cursor = actors.Spawn<gGameCursor>();
    cursor.Initialize(Library::Create<vrMovie>("mcMoveCursor"));
    return &cursor;
}

// What a battle leaves behind once each of its parts has been torn down: the parts themselves, taken out of
// the controller, and last of all every path node and edge, which the others point into. It is kept to the
// end of the frame, since the battle may have been left from one of its own callbacks.
struct BattleRemains {
    PathArena::Contents NodesAndEdges;
    BattleParts Parts;
};

}  // namespace

gGame::gGame() : m_gameData(std::make_unique<gGameData>()), m_mouseIdleTimer(MOUSE_IDLE_TIMER) {
    // These run on from battle to battle, but a run must not depend on one before it in the same process.
    gUnit::_lastThinkFrame = 0;
    gGiant::OffsetCounter = -0.1;
}

gGame::~gGame() = default;

void gGame::Initialize() {
    RecoverSaveSlot();
    if (m_pool) return;

    m_pool = std::make_unique<gPool>(POOL_BLOCK_SIZE);
    m_dialogMgr = std::make_unique<DialogMgr>(*this);
    m_dataBank = std::make_unique<gDataBank>();
    m_dataBank->LoadInfo("Units", "Emitters", "Towers", "GeneralUpgrades");
    AddBaseTowerDescs(*m_dataBank);
    m_particleMgr = std::make_unique<vrParticleMgr>(PARTICLE_BLOCK_SIZE);
    m_soundMgr = std::make_unique<SoundMgr>();
    m_stateMgr = std::make_unique<vrStateMgr>();
    AddBattleSoundGroups(*m_soundMgr);
}

void gGame::Destroy() {
    DestroyGame();
    m_particleMgr = nullptr;  // its images go back to the pool
    m_pool = nullptr;
}

void gGame::InitGame(int level) {
    DestroyGame();
    const std::string levelName = m_dataBank->GetLevelName(level);
    if (BuildSettings::Get().PORTAL == PORTAL_ZEMBRIA) QuickZemb::ResetStats();
    IGame::GetInstance()->enabled = false;
    m_gameData->UpdateTowerDescs();
    m_gameData->CurLevel = level;

    m_actorMgr = std::make_unique<gActorMgr>();
    m_pathArena = std::make_unique<PathArena>();
    m_world = std::make_unique<b2World>(PHYSICS_GRAVITY);
    m_contactListener = std::make_unique<gContactListener>();
    m_world->SetContactListener(m_contactListener.get());
    m_debugSpr = IGame::GetLayer(LAYER_FOREGROUND).AddNew<Sprite>();
    m_debugSpr->mouseEnabled = false;

    CreateHUD();
    m_moveCursor = CreateCursor(*m_actorMgr);
    m_attackCursor = CreateCursor(*m_actorMgr);

    m_levelDesc = std::make_unique<gLevelDesc>();
    m_levelDesc->LoadFromXMLFile(levelName, [this](gLevelDesc&) { OnLevelDescLoaded(); });
}

void gGame::CreateHUD() {
    Sprite& gui = IGame::GetLayer(LAYER_GUI);
    m_hud = gui.AddNew<mcHUDCls>(m_gameData->Spells, m_gameData->HeroType);
    m_hud->SetGold(m_gameData->CurMoney);
    m_hud->SetHP(m_gameData->HP);
    m_hud->heroBtn->ClickCb = [this](auto&&...) { OnHeroBtnClick(); };
    m_hud->bestiaryBtn->ClickCb = [this](auto&&...) { OnBestiaryClick(); };
    m_selection = std::make_unique<UnitSelection>(*m_hud);

    m_minimapPanel = Library::Create<Sprite>("sprMinimapPanel");
    m_minimapPanel->SetPosition(SCREEN_WIDTH - MINIMAP_WIDTH, 0);
    gui.AddChild(m_minimapPanel);
}

void gGame::OnLevelDescLoaded() {
    if (LevelDescLoadedCb) LevelDescLoadedCb(*m_levelDesc);
    LevelCheck::CheckAgainstTables(*m_levelDesc);
    SetCurMoney(m_levelDesc->StartGold);
    SetCurHP(MAX_PLAYER_HP);
    InitSpellBtns();
    m_hud->heroBtn->Initialize();

    m_map = std::make_unique<gMap>();
    m_map->LoadedCb = [this](gMap&) { OnMapLoaded(); };
    m_map->LoadFromXMLFile(m_levelDesc->MapName, m_levelDesc->MapNamePlace + ": MapName");
}

void gGame::OnMapLoaded() {
    LevelCheck::CheckAgainstMap(*m_levelDesc, *m_map);
    const Rect& bounds = m_map->GetBounds();
    m_unitMgr = std::make_unique<gUnitMgr>();
    m_unitMgr->Initialize(bounds.x, bounds.y, ToInt(bounds.width), ToInt(bounds.height));
    m_pathMgr = std::make_unique<gPathMgr>();
    m_pathMgr->InitPathMgr(bounds);
    m_pathMgr->SetEntryNodes(m_map->GetEntryNodes());
    m_minimap = std::make_unique<gMinimap>();
    m_minimap->Initialize(m_minimapPanel, *m_map, *m_unitMgr);
    m_enemyMgr = std::make_unique<gEnemyMgr>();
    m_enemyMgr->OnGameEnded = [this] { OnGameEnded(); };
    m_enemyMgr->BattleStartCb = [this] { OnBattleStarted(); };
    m_enemyMgr->Init(m_levelDesc.get());

    CreateHero();
    m_gameState = std::make_shared<gGameState>();
    m_gameState->Initialize();
    m_stateMgr->AddState(m_gameState);
    IGame::GetInstance()->enabled = true;
    m_bGameOver = false;
    m_heroRespawnTimer = 0;
    gUnit::fnUnitDeadCb = [this](gUnit& unit) { OnUnitDead(&unit); };
    gUnit::fnUnitReachedGoal = [this](gUnit& unit) { OnUnitReachGoal(&unit); };
    gUnit::fnUnitDestroyed = [this](gUnit& unit) { OnUnitDestroyed(&unit); };

    m_map->LateInitialize();
    UpdateScroll();
    BringSpotsOutFromUnderTheHUD();
    m_enemyMgr->Update();
    // A tutorial or the loadout may hold the battle before its first step has put these in order.
    m_minimap->Update();
    IGame::GetInstance()->SortDrawOrder();

    OpenLevelTutorials();
    PlayMainTheme();
    m_music->SetVolume(BATTLE_MUSIC_VOLUME);
    if (HasSpellLoadout()) OpenSpellSelect();
    ListenToInput();
    m_bMapLoaded = true;
}

void gGame::OpenLevelTutorials() {
    if (m_gameData->CurLevel == 0) {
        for (const char* picture : {"sprTowerSpotTut", "sprHUDPanelTut", "sprEntryGoalTut"}) {
            gUtil::OpenTutorial(picture);
        }
    } else if (m_gameData->CurLevel == 1) {
        gUtil::OpenTutorial("sprTowerTut");
    }
}

void gGame::DestroyGame() {
    if (!m_actorMgr) return;

    // From here on nothing of the battle acts: no step, no input, no timer, no report of a unit.
    m_bMapLoaded = false;
    m_battleLifetime.EndSubscriptions();
    gUnit::fnUnitDeadCb = gUnit::fnUnitReachedGoal = gUnit::fnUnitDestroyed = nullptr;

    // What the player was in the middle of.
    m_stateMgr->ClearStates();
    DestroyCancelSpellBtn();
    m_dialogMgr->Reset();
    SelectUnit(nullptr);
    for (const auto& menu : m_menus) {
        if (!menu->IsDestroyed()) menu->Destroy();
    }

    // The world, the actors first, so that a tower's teardown still finds whoever stands on it. A level that
    // is still being read has only some of these.
    m_actorMgr->Destroy();
    if (m_unitMgr) m_unitMgr->Destroy();
    if (m_enemyMgr) m_enemyMgr->Destroy();
    if (m_pathMgr) m_pathMgr->Destroy();

    // What showed it.
    if (m_hud) m_hud->Destroy();
    if (m_minimapPanel) m_minimapPanel->RemoveFromParent();
    if (m_minimap) m_minimap->Destroy();
    if (m_map) m_map->Destroy();
    if (m_levelDesc) m_levelDesc->Destroy();
    if (m_debugSpr) m_debugSpr->RemoveFromParent();
    if (m_txtTime) m_txtTime->RemoveFromParent();

    // The shake's tilt.
    for (const int layer : {LAYER_BG, LAYER_OBJECT}) IGame::GetLayer(layer).SetRotation(0);
    m_particleMgr->Reset();

    // What the run keeps, emptied.
    IGame::GetInstance()->ClearSortList();
    m_pool->EmptyPool();
    m_soundMgr->StopAll();

    ReleaseParts();
}

// Only now that every part has been torn down may the controller let go of them, since the teardown of one
// part may still reach the others through it.
void gGame::ReleaseParts() {
    auto remains = std::make_shared<BattleRemains>();
    if (m_pathArena) remains->NodesAndEdges = m_pathArena->TakeContents();
    m_pathArena = nullptr;
    remains->Parts = std::exchange<BattleParts>(*this, {});
    Stage::Get().ReleaseAtFrameEnd(std::move(remains));
}
