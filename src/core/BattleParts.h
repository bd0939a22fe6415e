#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BattleCamera.h"
#include "core/ClickPairing.h"

class b2World;
class gActor;
class gActorMgr;
class gButton;
class gContactListener;
class gContextMenu;
class gEnemyMgr;
class gGameCursor;
class gGameState;
class gLevelDesc;
class gMap;
class gMinimap;
class gPathMgr;
class gUnit;
class gUnitMgr;
class mcHUDCls;
class PathArena;
class PhysicsDebugDraw;
class SoundInstance;
class Sprite;
class TextField;
class UnitSelection;

// What one battle owns, and all that the controller lets go of when it is over. Each part is declared after
// those that it may point into, and members go from the last declared to the first, so that nothing outlives
// what it points into. A new part is one line here; once every part has been torn down, the controller takes
// the whole of it away in one move and leaves the next battle a fresh one.
struct BattleParts {
    // Every path node and edge: the arena that makes them goes as soon as the battle does, since the next
    // battle makes its own, and hands them over to go last of all.
    std::unique_ptr<PathArena> m_pathArena;
    std::shared_ptr<SoundInstance> m_music;
    ClickPairing m_clicks;
    BattleCamera m_camera;
    std::string m_keys;                           // the scroll keys that are held, out of W, A, S and D
    std::vector<std::function<void()>> m_events;  // they never run once the battle is over
    std::shared_ptr<TextField> m_txtTime;
    std::shared_ptr<Sprite> m_debugSpr;
    std::unique_ptr<gLevelDesc> m_levelDesc;
    std::unique_ptr<gMap> m_map;
    std::unique_ptr<gMinimap> m_minimap;
    std::shared_ptr<Sprite> m_minimapPanel;
    std::shared_ptr<mcHUDCls> m_hud;
    std::shared_ptr<gButton> m_cancelSpellBtn;
    std::unique_ptr<gContactListener> m_contactListener;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<PhysicsDebugDraw> m_debugDraw;  // only while it is switched on
    std::unique_ptr<gPathMgr> m_pathMgr;
    std::unique_ptr<gEnemyMgr> m_enemyMgr;
    std::unique_ptr<gUnitMgr> m_unitMgr;
    std::unique_ptr<gActorMgr> m_actorMgr;
    std::vector<gContextMenu*> m_closingContextMenus;
    std::vector<std::shared_ptr<gContextMenu>> m_menus;  // every one that was opened
    std::unique_ptr<UnitSelection> m_selection;
    std::shared_ptr<gGameState> m_gameState;

    // Into the parts.
    gContextMenu* m_contextMenu = nullptr;
    gUnit* m_hero = nullptr;
    gGameCursor* m_moveCursor = nullptr;
    gGameCursor* m_attackCursor = nullptr;
    gActor* m_mouseOverActor = nullptr;
};
