/*
 * Draws a small picture of the battlefield into a panel and turns presses on it into scrolling.
 * Initialize() works out m_scale and m_offset once; ToPanel() uses them to draw, and
 * ScrollToPointer() applies them in reverse. The paths are drawn a single time into m_bg, while
 * each Update() redraws the view frame and the dots in m_indicators and then moves the panel. A
 * click on the toggle only sets m_state and m_velX, which Slide() acts on in later steps. Update()
 * needs the sprites and the unit manager that Initialize() sets.
 */
#include "world/gMinimap.h"

#include <algorithm>

#include "core/IGame.h"
#include "core/gGame.h"
#include "platform/Numbers.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "screens/InterfaceSounds.h"
#include "screens/gButton.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "world/gMap.h"
#include "world/gPathNode.h"

namespace {

constexpr double ACCEL = 30.0 / FPS;
// The panel's x when open. Closed, it stands at SCREEN_WIDTH, just past the right edge.
constexpr double OPEN_X = SCREEN_WIDTH - MINIMAP_WIDTH;

constexpr Rgb PATH_COLOR = 0x00C5F4;
constexpr Rgb VIEW_COLOR = 0xFFFFFF;
constexpr Rgb ENEMY_COLOR = 0xFF0000;
constexpr Rgb ALLY_COLOR = 0xFFFF00;
constexpr Rgb HERO_COLOR = 0x00FF00;

Vec2 WholePixels(Vec2 point) {
    return {std::trunc(point.x), std::trunc(point.y)};
}

// As four bars, because an outline would be rasterised anew at every step.
void DrawFrame(Graphics& graphics, const Rect& rect, Rgb color) {
    for (const double y : {rect.y, rect.Bottom() - 1})
        graphics.DrawRect({rect.x, y, rect.width, 1}, Fill{color});
    for (const double x : {rect.x, rect.Right() - 1})
        graphics.DrawRect({x, rect.y, 1, rect.height}, Fill{color});
}

// True only if both are muted. With one of them still audible the button shows "sound_on", and a
// click mutes both.
bool IsSilent() {
    return AreSoundsMuted() && IsMusicMuted();
}

}  // namespace

void gMinimap::Initialize(std::shared_ptr<Sprite> panel, const gMap& map, gUnitMgr& unitMgr) {
    m_unitMgr = &unitMgr;
    m_container = std::move(panel);
    m_bg = m_container->AddNew<Sprite>();
    // Added after m_bg, so that the dots and the frame lie over the paths.
    m_indicators = m_container->AddNew<Sprite>();
    m_bg->mouseEnabled = m_indicators->mouseEnabled = false;

    // Must come before DrawPaths(), which places its lines with the scale and offset set here.
    Fit(map.GetBounds());
    DrawPaths(map);
    // The toggle's frames are named after what a click will do, so an open panel shows "close".
    m_container->Child<Clip>("toggle").GotoAndStop("close");
    OnPauseMenuClosed();
    ListenToPanel();
}

void gMinimap::Destroy() {
    if (!m_container) return;
    // The listeners go first, because they use m_container, which is null from the end of this
    // method on. That null also makes a second call do nothing.
    m_lifetime.EndSubscriptions();
    m_bg->RemoveFromParent();
    m_indicators->RemoveFromParent();
    m_container->Child<gButton>("pauseBtn").Destroy();
    m_container = nullptr;
}

void gMinimap::Update() {
    DrawIndicators();
    Slide();
}

Rect gMinimap::GetRect() const {
    return {OPEN_X, 0, MINIMAP_WIDTH, MINIMAP_HEIGHT};
}

void gMinimap::OnPauseMenuClosed() {
    // The menu's callback can arrive when there is no panel, hence the test.
    if (m_container) MuteButton().GotoAndStop(IsSilent() ? "sound_off" : "sound_on");
}

void gMinimap::Fit(const Rect& bounds) {
    // The smaller ratio lets the whole map fit. Bounds of 2000 by 1000 at the origin in a panel of
    // 200 by 150 give 0.1 and 0.15, so the scale is 0.1. The centre then falls on (100, 50), and
    // the offset of (0, 25) moves it to the panel's middle. Neither side of the bounds may be
    // zero.
    m_scale = std::min(MINIMAP_WIDTH / bounds.width, MINIMAP_HEIGHT / bounds.height);
    m_offset = Vec2{MINIMAP_HWIDTH, MINIMAP_HHEIGHT} - bounds.Centre() * m_scale;
}

void gMinimap::DrawPaths(const gMap& map) {
    map.EnumerateEdges([this](const gPathEdge& edge) {
        if (edge.Room > ROOM_INSIDE) {
            m_bg->GetGraphics().DrawLine(ToPanel(edge.Node1->Position), ToPanel(edge.Node2->Position),
                                         {1, PATH_COLOR});
        }
        // True for an edge that was left out as well, so that the walk still reaches the edges
        // beyond it.
        return true;
    });
    // Entries and goals lie a little beyond the map.
    m_bg->mask = Rect{0, 0, MINIMAP_WIDTH, MINIMAP_HEIGHT};
}

void gMinimap::DrawIndicators() {
    const gGame& game = *IGame::Game();
    Graphics& graphics = m_indicators->GetGraphics();
    graphics.Clear();

    // The scroll is where the world's origin lies on the screen, so its negative is the world
    // point in the top left corner.
    const Vec2 view = ToPanel(-game.GetScroll());
    DrawFrame(graphics, {view.x, view.y, SCREEN_WIDTH * m_scale, GAMESCREEN_HEIGHT * m_scale}, VIEW_COLOR);

    for (const gUnit* unit : m_unitMgr->GetUnits()) {
        if (unit->IsEnvironment() || unit->HasStateFlag(UNITSTATE_INVISIBLE)) continue;
        const Vec2 dot = WholePixels(ToPanel(unit->GetFeet()));
        // The mask covers only m_bg, so dots outside the panel have to be left out by hand.
        if (dot.x <= 0 || dot.x >= MINIMAP_WIDTH || dot.y <= 0 || dot.y >= MINIMAP_HEIGHT) continue;
        graphics.DrawRect({dot.x - 1, dot.y - 2, 2, 3},
                          Fill{unit->GetParty() == PARTY_ENEMY ? ENEMY_COLOR : ALLY_COLOR});
    }
    // Drawn last, so that no other dot hides the hero.
    if (const gUnit* hero = game.GetHero()) {
        const Vec2 dot = WholePixels(ToPanel(hero->GetFeet()) - Vec2{1, 2});
        graphics.DrawRect({dot.x, dot.y, 3, 3}, Fill{HERO_COLOR});
    }
}

void gMinimap::Slide() {
    if (m_state != STATE_CLOSING && m_state != STATE_OPENING) return;
    const bool bClosing = m_state == STATE_CLOSING;
    // Moves by the speed from the step before, so the first step after a click stands still and
    // the panel then gathers pace. The clamp makes it land exactly on its end, which the
    // comparison with == below relies on.
    m_container->x = std::clamp<double>(m_container->x + m_velX, OPEN_X, SCREEN_WIDTH);
    m_velX += bClosing ? ACCEL : -ACCEL;

    if (m_container->x == (bClosing ? SCREEN_WIDTH : OPEN_X)) {
        m_state = bClosing ? STATE_CLOSE : STATE_OPEN;
        m_container->Child<Clip>("toggle").GotoAndStop(bClosing ? "open" : "close");
    }
}

void gMinimap::ListenToPanel() {
    auto& toggle = m_container->Child("toggle");
    toggle.useHandCursor = MuteButton().useHandCursor = true;
    toggle.AddListener(EventType::Click, m_lifetime, [this](Event&) { OnToggleClick(); });
    MuteButton().AddListener(EventType::Click, m_lifetime, [this](Event&) { OnMuteClick(); });
    m_container->Child<gButton>("pauseBtn").ClickCb = [](auto&&...) { OpenPauseMenu(); };
    Stage::Get().AddListener(EventType::FocusLost, m_lifetime, [](Event&) { OpenPauseMenu(); });

    // The battle must not take any of these for a click on the field.
    m_container->AddListener(EventType::MouseDown, m_lifetime, [this](Event& event) {
        event.StopPropagation();
        m_bMouseDown = m_state == STATE_OPEN && !IsOnButton(*event.target);
        if (m_bMouseDown) ScrollToPointer(event);
    });
    m_container->AddListener(EventType::MouseMove, m_lifetime, [this](Event& event) {
        event.StopPropagation();
        if (m_bMouseDown) ScrollToPointer(event);
    });
    m_container->AddListener(EventType::MouseUp, m_lifetime, [this](Event& event) {
        // The end of a stroke drawn over the field is the battle's.
        if (!Stage::Get().EndsADrag()) event.StopPropagation();
        m_bMouseDown = false;
    });
    // A button released outside the panel is not heard here, so leaving it ends the drag.
    m_container->AddListener(EventType::RollOut, m_lifetime, [this](Event&) { m_bMouseDown = false; });
}

bool gMinimap::IsOnButton(const DisplayObject& target) const {
    return std::ranges::any_of(std::array{"toggle", "muteBtn", "pauseBtn"}, [&](const char* name) {
        // The target may be something inside a button, so containment is tested and not identity.
        return m_container->Child<Sprite>(name).Contains(target);
    });
}

void gMinimap::ScrollToPointer(const Event& event) {
    const Vec2 pointer = m_container->GlobalToLocal(event.stagePos);
    // Undoes ToPanel(). With a scale of 0.1 and an offset of (0, 25), a press at (50, 50) gives
    // the world point (500, 250), which the scroll then brings to the middle of the screen.
    const Vec2 centre = (pointer - m_offset) / m_scale;
    IGame::Game()->SetScroll(SCREEN_HWIDTH - centre.x, SCREEN_HHEIGHT - centre.y);
    if (pointer.x < 0 || pointer.y < 0) m_bMouseDown = false;
}

void gMinimap::OnToggleClick() {
    // Clicks during a slide are ignored, so each slide starts from one of the two ends and at
    // rest.
    if (m_state != STATE_OPEN && m_state != STATE_CLOSE) return;
    m_state = m_state == STATE_OPEN ? STATE_CLOSING : STATE_OPENING;
    m_velX = 0;
}

void gMinimap::OnMuteClick() {
    const bool bMute = !IsSilent();
    SetMuted(bMute, bMute);
    OnPauseMenuClosed();
}

void gMinimap::OpenPauseMenu() {
    gGame::OpenPauseMenu([] {
        // Asks the game for the minimap when the menu closes and captures none, since it may be
        // gone by then.
        if (gMinimap* minimap = IGame::Game()->GetMinimap()) minimap->OnPauseMenuClosed();
    });
}

Clip& gMinimap::MuteButton() const {
    return m_container->Child<Clip>("muteBtn");
}
