#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BattleParts.h"
#include "platform/Clock.h"
#include "platform/Lifetime.h"

class AchievementMgr;
class b2World;
class DialogMgr;
class gActor;
class gActorMgr;
class gContextMenu;
struct MenuPart;
class gDataBank;
class gEnemyMgr;
class gGameData;
class gGameState;
class gLevelDesc;
class gMap;
class gMinimap;
class gPathEdge;
class gPathMgr;
class gPool;
class gUnit;
class gUnitDesc;
class gUnitMgr;
class mcHUDCls;
class SoundMgr;
class Sprite;
class TextCooldownBtn;
class vrParticleMgr;
class vrState;
class vrStateMgr;
struct Event;

// The battle controller. For the whole run it owns the profile and the shared services; for one battle at a
// time, its parts: the map, the managers, the HUD and the hero. Update() is one step of 1/30 s. What a battle
// made stays readable until the end of the frame in which DestroyGame() is called, so a battle can be left
// from any of its own callbacks. The accessors of a battle's parts give null between battles.
class gGame : private BattleParts {
public:
    gGame();
    ~gGame();

    // ---- Life cycle (gGame.cpp)

    // Starts the run's services. A repeated call only checks the save slots.
    void Initialize();
    // Levels count from 0. Embedded documents are read before this returns.
    void InitGame(int level);
    // For tools and tests: from now on each level is passed to this when it has been read.
    std::function<void(gLevelDesc&)> LevelDescLoadedCb;
    // Does nothing between battles.
    void DestroyGame();
    void Destroy();

    gPathMgr* GetPathMgr() const { return m_pathMgr.get(); }
    b2World* GetWorld() const { return m_world.get(); }
    gActorMgr* GetActorMgr() const { return m_actorMgr.get(); }
    gUnitMgr* GetUnitMgr() const { return m_unitMgr.get(); }
    gEnemyMgr* GetEnemyMgr() const { return m_enemyMgr.get(); }
    gMap* GetMap() const { return m_map.get(); }
    gMinimap* GetMinimap() const { return m_minimap.get(); }
    gLevelDesc* GetLevelDesc() const { return m_levelDesc.get(); }
    mcHUDCls* GetHUD() const { return m_hud.get(); }
    Sprite* GetDebugSpr() const { return m_debugSpr.get(); }
    gGameState* GetGameState() const { return m_gameState.get(); }

    vrParticleMgr* GetParticleMgr() const { return m_particleMgr.get(); }
    vrStateMgr* GetStateMgr() const { return m_stateMgr.get(); }
    gDataBank* GetDataBank() const { return m_dataBank.get(); }
    SoundMgr* GetSoundMgr() const { return m_soundMgr.get(); }
    DialogMgr* GetDialogMgr() const { return m_dialogMgr.get(); }
    gGameData* GetGameData() const { return m_gameData.get(); }
    AchievementMgr* GetAchievementMgr() const { return m_achievementMgr.get(); }

    // ---- The step (gGameStep.cpp)

    void Update();
    // Runs once in the next step, after the input states, unless the battle is torn down first.
    void AddEvent(std::function<void()> event) { m_events.push_back(std::move(event)); }

    // There is no counter: the last call wins.
    void SetPause(bool bPaused);
    bool IsPaused() const { return m_bPaused; }
    // Does nothing while the battle is paused, over or not there.
    static void OpenPauseMenu(std::function<void()> closedCb);

    void PlayMainTheme();
    void StopMainTheme();

    void ShakeCamera(double seconds, double strength) { m_camera.Shake(seconds, strength); }
    // Where on the screen the world's origin is. A new scroll is clamped to the map in the next step.
    Vec2 GetScroll() const { return m_camera.GetScroll(); }
    void SetScroll(double x, double y) { m_camera.SetScroll({x, y}); }
    bool ScreenIsScrolled() const { return m_camera.IsScrolling(); }
    Vec2 GlobalToWorldPoint(Vec2 stagePoint) const;
    Vec2 WorldToGlobalPoint(Vec2 worldPoint) const;

    // What the HUD covers of the battlefield's view, on the stage: the counters at the top left, the strip
    // along the bottom and the minimap with its buttons.
    std::vector<Rect> GetPanelAreas() const;
    // On the stage, what a click on the field is aimed at: each tower spot, and the tower that stands on it.
    std::vector<Rect> GetTowerSpotAreas() const;
    // On the stage, the parts of each menu as they are when it is fully open, of those closing too.
    std::vector<std::vector<MenuPart>> GetMenuAreas() const;

    // Closes the open menu, if any, and makes room in the view for the new one. The controller steps and
    // destroys menus, and keeps them for the battle.
    void SetContextMenu(std::shared_ptr<gContextMenu> menu);
    gContextMenu* GetContextMenu() const { return m_contextMenu; }

    // ---- Input (gGameInput.cpp, gGameDebug.cpp). Neither actor is ever a destroyed one.

    gActor* GetActorUnderMouse() const;
    gActor* GetClickedActor() const;
    // The player is in the middle of a command: the mouse button is down or a click not yet told, a menu is
    // open or an aim is taken.
    bool IsCommandUnderWay() const;

    // ---- The hero and the selection (gGameHero.cpp)

    // Null while the hero waits to respawn.
    gUnit* GetHero() const { return m_hero; }
    std::shared_ptr<gUnitDesc> CreateHeroDescFromLevel(const gGameData& profile) const;
    // Puts the hero at the castle and sends it to its starting post.
    void InitHeroPos(gUnit* hero);
    void SelectUnit(gUnit* unit);
    gUnit* GetSelectedUnit() const;
    void PlayMoveCursor(double x, double y, double radians);
    void PlayAttackCursor(gUnit* target);

    // ---- Gold, the castle and the outcome (gGameScoring.cpp)

    int GetCurMoney() const;
    void SetCurMoney(int gold);
    int GetCurHP() const;
    void SetCurHP(int hp);
    int GetLevelStar(int level) const;
    static int StarsFor(int castleHP);
    bool IsGameStarted() const;
    bool IsGameOver() const { return m_bGameOver; }
    // Three stars on every regular level.
    bool IsPerfectCompletion() const;
    void ApplyDamageToPlayer(int damage);
    void OnBattleStarted();

    // ---- Spells and the HUD's commands (gGameSpells.cpp)

    // Moves every running cooldown on, the hero's too.
    void AddSpellCooldown(double seconds);
    void DestroyCancelSpellBtn();
    // "honor N" sets the profile's honour; anything else is ignored.
    void ProcessCommand(std::string_view line);

    // ---- Save slots (gGameSaves.cpp)

    static void RecoverSaveSlot();
    static void SaveGame2(const gGameData& profile, bool bOnline = false);
    static bool LoadGameData(int slot, gGameData& profile);
    void NewGame(int slot, bool bOnline = false);
    bool LoadGame(int slot);
    bool LoadOnlineGame(const std::string& text);
    void SaveGame(int slot, bool bOnline = false);
    void ClearSaveSlot(int slot);
    void SetSaveSlot(int slot);
    void ResetUpgradesAndReturnHonorPts();
    void OnAchievement(const std::string& name);
    void RebuildAchievementMgr();

private:
    void CreateHUD();
    void OnLevelDescLoaded();
    void OnMapLoaded();
    void OpenLevelTutorials();
    void ReleaseParts();

    void RunEvents();
    void UpdateHero();
    void UpdateScroll();
    void BringSpotsOutFromUnderTheHUD();
    void UpdateContextMenus();
    void MakeRoomFor(gContextMenu& menu);

    void ListenToInput();
    void UpdateInput();
    void CheckScreenScroll();
    bool IsBaseStateOnTop() const;
    void OnMouseMove(const Event& event);
    void OnMouseDown(const Event& event);
    void OnMouseUp(const Event& event);
    void RespondMouseClick(std::optional<Vec2> fieldPoint);
    // The release of a second click, which the first waited for.
    void OnDoubleClick(const Event& release, std::optional<Vec2> fieldPoint);
    void OnMouseOut(const Event& event);
    void OnViewMoved(const Event& event);
    void OnKeyDown(const Event& event);
    void OnKeyUp(const Event& event);
    void OnDebugKey(const Event& event);

    void CreateHero();
    void OnHeroSkillReady();

    void OnUnitDead(gUnit* unit);
    void OnUnitReachGoal(gUnit* unit);
    void OnUnitDestroyed(gUnit* unit);
    void OnGameEnded();
    void EndBattle();
    void ShowVictory(int stars, int previousStars);

    bool HasSpellLoadout() const;
    void InitSpellBtns();
    void OpenSpellSelect();
    void OnSpellSelectClosed();
    void StartSpellCooldowns();
    void OnSpellReady(TextCooldownBtn& button);
    void CancelAiming();
    void BeginAiming(std::shared_ptr<vrState> state, const TextCooldownBtn& button);
    void CreateCancelSpellBtn(Vec2 position);
    void OnCancelSpellBtnClick();
    void OnMeteorClick();
    void OnWindClick();
    void OnWindSpellFinished();
    void OnBerserkClick();
    void OnLightningClick();
    void OnSpellTgtSelected(Vec2 point, gPathEdge* edge);
    void OnSpellUnitTgtSelected(gUnit* target);
    void OnBerserkTgtSelected(Vec2 centre);
    void OnHeroBtnClick();
    void OnHeroBtnDblClick();
    void OnBestiaryClick();
    void OnBestiaryClosed();

    // For the whole run.
    std::unique_ptr<gPool> m_pool;
    std::unique_ptr<gDataBank> m_dataBank;
    std::unique_ptr<SoundMgr> m_soundMgr;
    std::unique_ptr<vrParticleMgr> m_particleMgr;
    std::unique_ptr<vrStateMgr> m_stateMgr;
    std::unique_ptr<DialogMgr> m_dialogMgr;
    std::unique_ptr<gGameData> m_gameData;
    std::unique_ptr<AchievementMgr> m_achievementMgr;
    bool m_bPaused = false;

    // Of one battle, besides its parts: what ends its timers and listeners, and what the next one resets.
    Lifetime m_battleLifetime;
    double m_heroRespawnTimer = 0;
    bool m_bMapLoaded = false;
    bool m_bGameOver = false;

    // The pointer.
    Vec2 m_fieldPress;  // the point of the world at which the last press began
    double m_mouseIdleTimer;
    bool m_bMouseOut = false;
    bool m_bEdgeScrollArmed = false;  // the pointer has moved over the battlefield since it was on a control

    // Development aids.
    double m_duration = 0;
    bool m_bDrawPath = false;
};
