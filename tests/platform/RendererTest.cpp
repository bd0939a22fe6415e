/*
 * Draws one scene of overlapping shapes and pictures, asking SDL for the OpenGL driver in one run
 * and the software driver in the other. The scene is saved as a PNG and read back, and a few
 * pixels are compared with colours worked out by hand. Both runs share the same expected colours,
 * so the drivers must agree within the tolerance.
 */
#include <SDL_image.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "PlatformTest.h"
#include "platform/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/Picture.h"
#include "platform/display/Stage.h"
#include "platform/host/FrameDigest.h"
#include "platform/host/Window.h"

namespace {

class RendererTest : public PlatformTest, public testing::WithParamInterface<const char*> {};

TEST_P(RendererTest, BlendsMasksAndRecolours) {
    Stage& stage = Stage::Get();
    stage.GetGraphics().DrawRect({0, 0, 200, 100}, Fill{0x0000FF});
    const auto disc = stage.AddNew<Sprite>();
    disc->GetGraphics().DrawCircle({50, 50}, 40, Fill{0xFF0000});
    disc->alpha = 0.5;
    disc->mask = Rect{0, 0, 50, 100};
    const auto shield = stage.AddNew<Picture>("appIcon");
    shield->x = 120;
    // Pixels from outside come decoded, half of them clear.
    Bitmap banner{.width = 2, .height = 1, .pixels = {0xFFFFFF00, 0}};
    stage.AddChild(Picture::FromBitmap("banner", std::move(banner), {180, 80, 20, 20}));
    // Taken before the recolouring, so that the digest must change when nothing but a colour
    // transform does.
    const auto digest = FrameDigest(stage);
    shield->colorTransform = {0, 0, 0, 0, 200, 0};
    EXPECT_NE(FrameDigest(stage), digest);

#ifdef __SANITIZE_ADDRESS__
    // The OpenGL driver is unloaded with a few tables still allocated.
    const __lsan::ScopedDisabler driverLeaks;
#endif
    const auto file = m_folder.Path() / "shot.png";
    // Set before the window opens, since SDL reads the hint when it creates a renderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
    Window::OpenOffscreen({200, 100}, 2)->SavePng(stage, file);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);

    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load(file.c_str()),
                                                                        SDL_FreeSurface);
    ASSERT_TRUE(shot);
    struct Sample {
        int x, y, rgb[3];
    };
    // Half of red over blue gives 128, 0, 127; at x 60 the mask, which ends at 50, leaves the
    // blue.
    for (const Sample& sample : {Sample{40, 50, {128, 0, 127}},
                                 {60, 50, {0, 0, 255}},
                                 {152, 32, {0, 200, 0}},
                                 {183, 90, {255, 255, 0}},
                                 {197, 90, {0, 0, 255}}}) {
        // The shot has twice the scene's size and three bytes a pixel: x 40, y 50 is byte 240 of
        // row 100.
        const auto* pixel =
            static_cast<const Uint8*>(shot->pixels) + sample.y * 2 * shot->pitch + sample.x * 2 * 3;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(pixel[i], sample.rgb[i], 4) << "at x " << sample.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, RendererTest, testing::Values("opengl", "software"));

}  // namespace
