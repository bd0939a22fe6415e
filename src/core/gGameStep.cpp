// The fixed step, and what goes with it: pausing, music, the view and the pop-up menus.

#include <box2d/b2_world.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <utility>

#include "core/ClearView.h"
#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/UnitSelection.h"
#include "core/gActorMgr.h"
#include "core/gGame.h"
#include "engine/SoundMgr.h"
#include "krenn/kUtil.h"
#include "krenn/vrParticleMgr.h"
#include "krenn/vrStateMgr.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "screens/mcHUDCls.h"
#include "screens/mcPauseMenuCls.h"
#include "towers/gContextMenu.h"
#include "towers/gTower.h"
#include "towers/gTowerSpot.h"
#include "units/gUnitMgr.h"
#include "world/gEnemyMgr.h"
#include "world/gMap.h"
#include "world/gMinimap.h"
#include "world/gPathMgr.h"

namespace {

constexpr const char* MAIN_THEME = "Zidiroraz";
constexpr double MENU_MARGIN = 2;  // between a menu and the edge of the view or a panel

std::string WithTwoDecimals(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(2) << value;
    return text.str();
}

// Returns whether the menu is gone.
bool StepMenu(gContextMenu& menu) {
    if (menu.IsDestroyed()) return true;
    menu.Update();
    if (menu.bDelete) menu.Destroy();
    return menu.bDelete;
}

void BringToFront(DisplayObject& object) {
    Sprite& layer = *object.Parent();
    if (layer.Children().back().get() != &object) layer.AddChild(object.Shared());
}

}  // namespace

void gGame::Update() {
    if (m_mouseIdleTimer > 0) m_mouseIdleTimer -= Time::fixedDeltaTime;
    m_dialogMgr->Update();
    if (m_bPaused || !m_bMapLoaded) return;

    if (m_txtTime && !m_bGameOver) {
        m_duration += Time::fixedDeltaTime;
        m_txtTime->SetText(WithTwoDecimals(m_duration));
    }
    m_debugSpr->GetGraphics().Clear();

    UpdateInput();
    m_stateMgr->Update();
    RunEvents();
    UpdateHero();
    m_camera.Update();
    UpdateScroll();
    m_soundMgr->CheckSounds();
    m_particleMgr->Update(Time::fixedDeltaTime);
    m_enemyMgr->Update();
    m_unitMgr->Update();
    m_actorMgr->Update();
    m_minimap->Update();

    // The game moves the bodies itself. A step of no time only brings their contacts up to date.
    m_world->DebugDraw();
    m_world->Step(0, 1, 1);

    m_selection->Update();
    if (m_bDrawPath) m_pathMgr->DrawAllPaths(*m_debugSpr);
    UpdateContextMenus();
    IGame::GetInstance()->SortDrawOrder();
}

void gGame::RunEvents() {
    // An event may add others, which run in this same pass.
    for (std::size_t i = 0; i < m_events.size(); ++i) std::exchange(m_events[i], nullptr)();
    m_events.clear();
}

void gGame::UpdateScroll() {
    const Vec2 shown = m_camera.ClampTo(m_map->GetBounds());
    IGame::GetInstance()->SetScroll(shown.x, shown.y);
    for (const int layer : {LAYER_BG, LAYER_OBJECT}) IGame::GetLayer(layer).SetRotation(m_camera.GetTilt());
}

Vec2 gGame::GlobalToWorldPoint(Vec2 stagePoint) const {
    return IGame::GetLayer(LAYER_OBJECT).GlobalToLocal(stagePoint);
}

Vec2 gGame::WorldToGlobalPoint(Vec2 worldPoint) const {
    return IGame::GetLayer(LAYER_OBJECT).LocalToGlobal(worldPoint);
}

std::vector<Rect> gGame::GetPanelAreas() const {
    std::vector<Rect> areas;
    if (!m_hud || !m_minimapPanel) return areas;
    const DisplayObject& counters = m_hud->Child("counters");
    areas.push_back(counters.StageBounds());
    // The strip and whatever stands on it; the counters' figures lie on the counters.
    double stripTop = SCREEN_HEIGHT;
    for (const auto& child : m_hud->Children()) {
        const Rect bounds = child->StageBounds();
        if (child->visible && !bounds.IsEmpty() && bounds.y > SCREEN_HHEIGHT)
            stripTop = std::min(stripTop, bounds.y);
    }
    areas.push_back({0, stripTop, SCREEN_WIDTH, SCREEN_HEIGHT - stripTop});
    areas.push_back(m_minimapPanel->StageBounds());
    return areas;
}

std::vector<Rect> gGame::GetTowerSpotAreas() const {
    std::vector<Rect> areas;
    if (!m_actorMgr) return areas;
    for (int i = 0; i < m_actorMgr->GetNumActors(); ++i) {
        const auto* spot = dynamic_cast<const gTowerSpot*>(m_actorMgr->GetActor(i));
        if (!spot || spot->bDelete) continue;
        areas.push_back(spot->GetMovie()->StageBounds());
        const gTower* tower = spot->GetTower();
        if (tower && !tower->IsDestroyed() && tower->GetMovie())
            areas.push_back(tower->GetMovie()->StageBounds());
    }
    return areas;
}

std::vector<std::vector<MenuPart>> gGame::GetMenuAreas() const {
    std::vector<std::vector<MenuPart>> areas;
    const Vec2 shown = IGame::GetLayer(LAYER_FOREGROUND).Position();
    const auto add = [&](const gContextMenu* menu) {
        if (!menu || menu->IsDestroyed()) return;
        std::vector<MenuPart>& parts = areas.emplace_back(menu->GetParts());
        for (MenuPart& part : parts) {
            part.area.x += shown.x;
            part.area.y += shown.y;
        }
    };
    add(m_contextMenu);
    for (const gContextMenu* menu : m_closingContextMenus) add(menu);
    return areas;
}

void gGame::SetContextMenu(std::shared_ptr<gContextMenu> menu) {
    if (m_contextMenu) {
        m_closingContextMenus.push_back(m_contextMenu);
        std::exchange(m_contextMenu, nullptr)->Close();
    }
    m_contextMenu = menu.get();
    if (menu) {
        MakeRoomFor(*menu);
        m_menus.push_back(std::move(menu));
    }
}

// The view glides to show the whole menu; only where the map ends does the menu itself move in, and no
// further than it must, so that it still stands by its tower.
void gGame::MakeRoomFor(gContextMenu& menu) {
    if (!m_map) return;
    const Rect& map = m_map->GetBounds();
    Rect area = menu.GetExtent().Inflated(MENU_MARGIN);
    if (area.IsEmpty()) return;
    const Vec2 scroll = m_camera.Destination(map);
    area.x += scroll.x;
    area.y += scroll.y;
    const std::vector<Rect> panels = GetPanelAreas();
    const ClearView::Shift shift =
        ClearView::LeastShift(area, {0, 0, SCREEN_WIDTH, GAMESCREEN_HEIGHT}, panels, m_camera.Room(map));
    m_camera.Glide(shift.glide);
    menu.MoveBy(shift.move);
}

void gGame::UpdateContextMenus() {
    if (m_contextMenu && StepMenu(*m_contextMenu)) m_contextMenu = nullptr;
    for (std::size_t i = m_closingContextMenus.size(); i-- > 0;) {
        if (StepMenu(*m_closingContextMenus[i])) kUtil::RemoveUnordered(m_closingContextMenus, i);
    }
    // Arrows, cannon balls and notices that came after the menu would lie over its buttons and take their
    // clicks.
    if (m_contextMenu && m_contextMenu->GetContainer()) BringToFront(*m_contextMenu->GetContainer());
}

void gGame::SetPause(bool bPaused) {
    if (bPaused == m_bPaused) return;
    m_bPaused = bPaused;
    m_soundMgr->SetPauseGroup(bPaused, SoundMgr::GROUP_SFX);
}

void gGame::OpenPauseMenu(std::function<void()> closedCb) {
    // Another dialog has the player's attention, and the menu would end its pause or strand it.
    const gGame& game = *IGame::Game();
    if (!game.m_bMapLoaded || game.m_bPaused || game.m_bGameOver) return;

    const auto menu = IGame::GetLayer(LAYER_GUI).AddNew<mcPauseMenuCls>();
    menu->ClosedCb = [closedCb = std::move(closedCb)](auto&&...) { closedCb(); };
    menu->SetPosition(SCREEN_HWIDTH, SCREEN_HHEIGHT);
    game.m_dialogMgr->HoldFor(menu);
}

void gGame::PlayMainTheme() {
    if (!m_music || m_music->IsFinished())
        m_music = m_soundMgr->PlayOnce3(MAIN_THEME, SoundMgr::GROUP_MUSIC, true);
}

void gGame::StopMainTheme() {
    if (m_music) std::exchange(m_music, nullptr)->Stop();
}
