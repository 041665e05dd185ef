#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace eng {
struct Surface;
}

namespace host {

// What the window reports. Positions are framebuffer pixels, top-left origin.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onPointerDown(const eng::Vec2& pixel) = 0;
    virtual void onPointerMove(const eng::Vec2& pixel) = 0;
    virtual void onPointerUp(const eng::Vec2& pixel) = 0;
    virtual void onBackKey(bool pressed) = 0;
    virtual void onMinimised() = 0;
    virtual void onRestored() = 0;
    virtual void onCloseRequested() = 0;
};

// The desktop window: shows the view's framebuffer and turns the left mouse button, Escape,
// Backspace, minimising and closing into listener calls.
class SdlWindow {
public:
    // Opens a hidden window; null (after logging why) when there is no video display.
    static std::unique_ptr<SdlWindow> open(const eng::Size& size);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Titles, sizes and shows the window once the application has made its view.
    void show(const std::string& title, const eng::Size& frameSize);
    void pollEvents(WindowListener& listener);
    // The framebuffer holds premultiplied pixels; drawn without blending they appear as over black.
    void present(const eng::Surface& framebuffer);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    void handleEvent(const SDL_Event& event, WindowListener& listener);
    // Window coordinates to framebuffer pixels, whatever the window's scaling.
    eng::Vec2 toFramePixels(int x, int y) const;
    bool ensureTexture(int width, int height);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool pointerDown_ = false;
    bool minimised_ = false;
};

}  // namespace host
