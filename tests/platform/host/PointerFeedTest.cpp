// What the stage hears of the pointer as the window changes under it: which moves are the player's, and where
// the pointer stays when the window goes into or out of full screen.

#include "platform/host/PointerFeed.h"

#include <SDL.h>

#include <vector>

#include "PlatformTest.h"
#include "platform/Numbers.h"
#include "platform/display/Stage.h"

namespace {

// A window with no bars beside the stage, whose pointer stays where it is on the desktop as the window
// changes. Its warps are noted, and their echo is left to the test to send, as the platform sends it later.
class FakeWindow : public PointerWindow {
public:
    bool IsFullScreen() const override { return m_bFullScreen; }
    std::optional<SDL_Point> Pointer() const override { return m_pointer; }
    Vec2 ToView(int x, int y) const override { return Vec2{x + 0.5, y + 0.5} / m_scale; }
    SDL_Point Origin() const override { return m_origin; }
    SDL_Point WarpPointer(Vec2 viewPoint) override {
        const SDL_Point target{ToInt(viewPoint.x * m_scale), ToInt(viewPoint.y * m_scale)};
        m_pointer = target;
        warps.push_back(target);
        return target;
    }

    // Where the player has put the pointer, in the window.
    SDL_Point PutPointer(int x, int y) { return *(m_pointer = SDL_Point{x, y}); }

    // Moves, scales or fills the screen, under a pointer that stays where it is on the desktop.
    void Become(SDL_Point origin, double scale, bool bFullScreen) {
        if (m_pointer)
            m_pointer = SDL_Point{m_pointer->x + m_origin.x - origin.x, m_pointer->y + m_origin.y - origin.y};
        m_origin = origin;
        m_scale = scale;
        m_bFullScreen = bFullScreen;
    }

    std::vector<SDL_Point> warps;

private:
    SDL_Point m_origin{100, 50};
    double m_scale = 1;
    bool m_bFullScreen = false;
    std::optional<SDL_Point> m_pointer;
};

class PointerFeedTest : public PlatformTest {
protected:
    PointerFeedTest() {
        m_stage.AddListener(EventType::MouseMove, m_owner, [this](Event&) { ++m_moves; });
    }

    // The player moves the pointer here.
    void PlayerMoves(int x, int y) {
        const SDL_Point at = m_window.PutPointer(x, y);
        m_feed.Motion(at.x, at.y);
    }

    // The platform reports the motion that the last warp made.
    void WarpEchoes() {
        ASSERT_FALSE(m_window.warps.empty());
        m_feed.Motion(m_window.warps.back().x, m_window.warps.back().y);
    }

    Stage& m_stage = Stage::Get();
    Lifetime m_owner;
    int m_moves = 0;
    FakeWindow m_window;
    PointerFeed m_feed{m_window};
};

TEST_F(PointerFeedTest, IntoAndOutOfFullScreenThePointerKeepsToItsPointOfTheGameUntilThePlayerMovesIt) {
    PlayerMoves(20, 300);
    ASSERT_EQ(m_moves, 1);
    const Vec2 kept = m_stage.Mouse();

    // At twice the size, the pointer left where it was on the desktop would be at another point of the game.
    m_window.Become({0, 0}, 2, true);
    m_feed.ViewMoved();
    ASSERT_EQ(m_window.warps.size(), 1u);
    EXPECT_EQ(m_window.warps[0].x, 41);
    EXPECT_EQ(m_window.warps[0].y, 601);
    EXPECT_EQ(m_stage.Mouse(), kept);
    WarpEchoes();
    EXPECT_EQ(m_moves, 1) << "the echo of the game's own warp counted as the player's move";
    EXPECT_NEAR(m_stage.Mouse().x, kept.x, 0.5);

    // The window passes through another size on its way, and the pointer goes along again.
    m_window.Become({0, 0}, 2.5, true);
    m_feed.ViewMoved();
    ASSERT_EQ(m_window.warps.size(), 2u);
    EXPECT_EQ(m_window.warps[1].x, 51);
    WarpEchoes();
    EXPECT_EQ(m_moves, 1);

    // Back out of full screen, from the same point of the game.
    m_window.Become({100, 50}, 1, false);
    m_feed.ViewMoved();
    ASSERT_EQ(m_window.warps.size(), 3u);
    EXPECT_EQ(m_window.warps[2].x, 20);
    WarpEchoes();
    EXPECT_EQ(m_moves, 1);

    // Once the player moves it, the pointer stays where it is on the desktop as the window changes.
    PlayerMoves(200, 100);
    EXPECT_EQ(m_moves, 2);
    m_window.Become({50, 50}, 1.5, false);
    m_feed.ViewMoved();
    EXPECT_EQ(m_window.warps.size(), 3u);
    EXPECT_NEAR(m_stage.Mouse().x, 250.5 / 1.5, 1e-9);
    m_feed.Motion(250, 100);
    EXPECT_EQ(m_moves, 2) << "the window's report of a pointer that it carried counted as the player's move";
}

}  // namespace
