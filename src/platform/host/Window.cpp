/*
 * Opens the SDL window, on the desktop or off screen, and fits the stage into it. Viewport is the
 * basis of the geometry: it centres the largest area with the stage's proportions, and drawing,
 * Scale, ToView and WarpPointer all derive from it, so pictures and pointer agree. Both opening
 * functions start SDL's video subsystem before they construct the window, and the destructor shuts
 * it down. Draw leaves the frame in the renderer; Show then presents it, while DrawAndWait and
 * SavePng read it back.
 */
#include "platform/host/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Numbers.h"
#include "platform/display/Library.h"
#include "platform/display/Picture.h"
#include "platform/host/Heap.h"
#include "platform/host/Renderer.h"

namespace {

constexpr double SHARE_OF_DESKTOP = 0.88;
constexpr double ICON_SIDE = 128;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Adds SDL's last error, so call it before another SDL call can replace that.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// SDL settles for a driver that shows nothing when it finds no display.
bool HasRealDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named in the environment is taken as a deliberate choice, even one that shows
    // nothing.
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

double ComfortableScale(Vec2 viewSize) {
    SDL_Rect desktop{};
    SDL_GetDisplayUsableBounds(0, &desktop);
    // For a view of 800 by 600 on a usable 1920 by 1040, the height decides: 0.88 * 1.73 = 1.52,
    // cut to 1.5. If SDL cannot tell the bounds, they stay 0 and the scale is 1.
    const double fit = SHARE_OF_DESKTOP * std::min(desktop.w / viewSize.x, desktop.h / viewSize.y);
    return std::max(1.0, std::floor(fit * 10) / 10);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const char* title, Vec2 viewSize) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that brings the window to the front acts, as in other desktop programs: the player who
    // clicks "resume" in a window behind another means it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The driver has a name only once the subsystem has started, so HasRealDisplay must come
    // second.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !HasRealDisplay()) {
        throw std::runtime_error("there is no display to open a window on");
    }
    return std::make_unique<Window>(title, viewSize, ComfortableScale(viewSize),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

std::unique_ptr<Window> Window::OpenOffscreen(Vec2 viewSize, double scale) {
    // The override priority beats an SDL_VIDEODRIVER in the environment, which an ordinary hint
    // would not.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot draw off screen");
    return std::make_unique<Window>("", viewSize, scale, 0);
}

Window::Window(const char* title, Vec2 viewSize, double scale, std::uint32_t flags)
    : m_viewSize(viewSize),
      m_window(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                RoundToInt(viewSize.x * scale), RoundToInt(viewSize.y * scale), flags),
               SDL_DestroyWindow),
      m_output(nullptr, SDL_DestroyRenderer) {
    if (!m_window) Fail("cannot open a window");
    Heap::KeepLargeBlocksApart();
    // Read when the renderer is created, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    m_output.reset(SDL_CreateRenderer(m_window.get(), -1, 0));
    // Without a usable accelerated driver, SDL's software renderer takes over.
    if (!m_output) m_output.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!m_output) Fail("cannot draw in the window");
    if (flags & SDL_WINDOW_RESIZABLE)
        SDL_SetWindowMinimumSize(m_window.get(), ToInt(viewSize.x / 2), ToInt(viewSize.y / 2));
    m_renderer = std::make_unique<Renderer>(*m_output);
}

Window::~Window() {
    // The order matters: the textures go before the SDL renderer that made them, the renderer
    // before its window, and the window before the video subsystem.
    m_renderer.reset();
    m_output.reset();
    m_window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetIcon(const char* pictureName) {
    const PictureDef& picture = Library::GetPicture(pictureName);
    Image image = Image::Of(picture, ICON_SIDE / picture.canvas.width);
    // SDL expects straight alpha in an icon.
    image.Unpremultiply();
    // The surface borrows the image's pixels, so the image must outlive it; SDL_SetWindowIcon
    // makes its own copy.
    const Surface icon(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_ARGB8888),
                       SDL_FreeSurface);
    SDL_SetWindowIcon(m_window.get(), icon.get());
}

bool Window::IsMinimised() const {
    return (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::ToggleFullScreen() {
    // This mode keeps the desktop's resolution, so the stage is scaled to it by Viewport.
    SDL_SetWindowFullscreen(m_window.get(), IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::IsFullScreen() const {
    // The bit is part of SDL's desktop full screen flag too, so this covers both kinds.
    return (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::optional<SDL_Point> Window::Pointer() const {
    // SDL gives the position relative to the window that has the mouse, so it would mean nothing
    // here if that were another one.
    if (SDL_GetMouseFocus() != m_window.get()) return std::nullopt;
    SDL_Point pointer{};
    SDL_GetMouseState(&pointer.x, &pointer.y);
    return pointer;
}

void Window::ForgetTextures() {
    m_renderer->ForgetTextures();
}

SDL_Rect Window::Viewport() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_output.get(), &width, &height);
    // The tighter direction decides. An output of 1920 by 1080 for a view of 800 by 600 gives 1440
    // by 1080, with bars 240 wide. The minimum of 1 below keeps ToView from dividing by 0.
    const Vec2 size = m_viewSize * std::min(width / m_viewSize.x, height / m_viewSize.y);
    const int w = std::max(RoundToInt(size.x), 1);
    const int h = std::max(RoundToInt(size.y), 1);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// On a HiDPI screen the output has more pixels than the window has units.
double Window::PixelsPerUnit() const {
    int windowWidth = 0, outputWidth = 0;
    SDL_GetWindowSize(m_window.get(), &windowWidth, nullptr);
    SDL_GetRendererOutputSize(m_output.get(), &outputWidth, nullptr);
    return 1.0 * outputWidth / std::max(windowWidth, 1);
}

Vec2 Window::ToView(int x, int y) const {
    // Aims at the middle of the unit that the event names. The width's ratio serves both
    // directions, as the viewport keeps the proportions.
    const Vec2 pixel = Vec2{x + 0.5, y + 0.5} * PixelsPerUnit();
    const SDL_Rect viewport = Viewport();
    return (pixel - Vec2{1.0 * viewport.x, 1.0 * viewport.y}) * m_viewSize.x / viewport.w;
}

SDL_Point Window::Origin() const {
    SDL_Point origin{};
    SDL_GetWindowPosition(m_window.get(), &origin.x, &origin.y);
    return origin;
}

SDL_Point Window::WarpPointer(Vec2 viewPoint) {
    const SDL_Rect viewport = Viewport();
    const Vec2 pixel = viewPoint * viewport.w / m_viewSize.x + Vec2{1.0 * viewport.x, 1.0 * viewport.y};
    const Vec2 unit = pixel / PixelsPerUnit();
    // The reverse of ToView, down to the unit that holds the point. With that viewport and one
    // pixel per unit, x 400 goes to 960, which ToView reads as about 400.28, so a round trip is
    // close but not exact.
    const SDL_Point target{ToInt(std::floor(unit.x)), ToInt(std::floor(unit.y))};
    SDL_WarpMouseInWindow(m_window.get(), target.x, target.y);
    return target;
}

double Window::Scale() const {
    return Viewport().w / m_viewSize.x;
}

void Window::Draw(const DisplayObject& root) {
    m_renderer->Render(root, Viewport(), Scale());
}

void Window::Show(const DisplayObject& root) {
    Draw(root);
    SDL_RenderPresent(m_output.get());
}

void Window::DrawAndWait(const DisplayObject& root) {
    Draw(root);
    const SDL_Rect onePixel{0, 0, 1, 1};
    std::uint32_t pixel = 0;
    // Reading back a pixel forces the queued drawing to be carried out and finished, without
    // presenting the frame.
    SDL_RenderReadPixels(m_output.get(), &onePixel, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

void Window::SavePng(const DisplayObject& root, const std::filesystem::path& file) {
    Draw(root);
    const SDL_Rect view = Viewport();
    const Surface shot(SDL_CreateRGBSurfaceWithFormat(0, view.w, view.h, 24, SDL_PIXELFORMAT_RGB24),
                       SDL_FreeSurface);
    if (!shot ||
        SDL_RenderReadPixels(m_output.get(), &view, shot->format->format, shot->pixels, shot->pitch) != 0 ||
        IMG_SavePNG(shot.get(), file.c_str()) != 0) {
        Fail("cannot write " + file.string());
    }
}
