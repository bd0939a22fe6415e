#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/Vec2.h"
#include "platform/host/PointerFeed.h"

class DisplayObject;
class Renderer;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

// A window that shows a view of fixed logical size, letterboxed and as large as it fits. Both kinds draw with
// OpenGL where there is any, and with SDL's software renderer where not.
class Window : public PointerWindow {
public:
    // On the player's desktop. Throws an error fit to be shown if there is no display.
    static std::unique_ptr<Window> Open(const char* title, Vec2 viewSize);

    // With no display at all, for screenshots and benchmarks.
    static std::unique_ptr<Window> OpenOffscreen(Vec2 viewSize, double scale);

    Window(const char* title, Vec2 viewSize, double scale, std::uint32_t flags);
    ~Window() override;

    void SetIcon(const char* pictureName);
    bool IsMinimised() const;
    // Between the window and the whole screen, as it was before. The stage stays letterboxed either way.
    void ToggleFullScreen();
    bool IsFullScreen() const override;
    std::optional<SDL_Point> Pointer() const override;
    void ForgetTextures();

    Vec2 ToView(int x, int y) const override;
    SDL_Point Origin() const override;
    SDL_Point WarpPointer(Vec2 viewPoint) override;

    // How many of the output's pixels a unit of the view takes, as it is drawn now.
    double Scale() const;

    void Show(const DisplayObject& root);

    // Draws without showing, and returns once the driver has really finished.
    void DrawAndWait(const DisplayObject& root);

    void SavePng(const DisplayObject& root, const std::filesystem::path& file);

private:
    SDL_Rect Viewport() const;
    double PixelsPerUnit() const;
    void Draw(const DisplayObject& root);

    Vec2 m_viewSize;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> m_output;
    std::unique_ptr<Renderer> m_renderer;
};
