/*
 * Wraps one SDL window that shows the game's framebuffer and reports input to a WindowListener.
 * The window opens hidden, show() sizes and reveals it, and then pollEvents() and present() serve
 * the running game. present() copies the framebuffer into a streaming texture and stretches that
 * over the window. The texture's recorded size is also what toFramePixels() uses to turn mouse
 * positions into framebuffer pixels, so drawing and input share that state.
 */
#include "host/SdlWindow.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace host {
namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE;
}

}  // namespace

// Each failure undoes the steps already taken, so a null result leaves no window and no video
// reference behind.
std::unique_ptr<SdlWindow> SdlWindow::open(const eng::Size& size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        eng::log("lumarelle: no video display (%s); running headless", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("lumarelle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(size.width), static_cast<int>(size.height), SDL_WINDOW_HIDDEN);
    // Without a window the renderer is not tried, which leaves SDL_GetError() describing the
    // window's failure. The index -1 lets SDL choose the driver.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        eng::log("lumarelle: no window (%s); running headless", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::~SdlWindow() {
    // The order matters: SDL_DestroyRenderer frees the renderer's textures, so the texture must go
    // first, and the window goes after the renderer that draws to it.
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    // Balances the SDL_InitSubSystem in open(); SDL counts these references.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::show(const std::string& title, const eng::Size& frameSize) {
    SDL_SetWindowTitle(window_, title.c_str());
    SDL_SetWindowSize(window_, static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    // Centred again because the new size would otherwise grow or shrink from the old top-left
    // corner.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window_);
}

void SdlWindow::pollEvents(WindowListener& listener) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, listener);
}

void SdlWindow::handleEvent(const SDL_Event& event, WindowListener& listener) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointerDown_ = true;
            listener.onPointerDown(toFramePixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only as a drag, between a left press and its release.
            if (pointerDown_) listener.onPointerMove(toFramePixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not seen here is dropped, so each onPointerUp follows an
            // onPointerDown.
            if (event.button.button != SDL_BUTTON_LEFT || !pointerDown_) break;
            pointerDown_ = false;
            listener.onPointerUp(toFramePixels(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats are skipped, so holding the key down reports one press, then one
            // release.
            if (isBackKey(event.key.keysym.sym) && !event.key.repeat)
                listener.onBackKey(event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            // SDL also sends RESTORED when a maximised window returns to normal size; the flag
            // lets onRestored through only after an onMinimised.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                listener.onMinimised();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                minimised_ = false;
                listener.onRestored();
            }
            break;
        case SDL_QUIT:
            listener.onCloseRequested();
            break;
        default:
            break;
    }
}

eng::Vec2 SdlWindow::toFramePixels(int x, int y) const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window_, &width, &height);
    // With a 1280 pixel wide texture in a 640 wide window the scale is 2, so x = 100 becomes 200.
    // Before the first present() the texture size is 0 and positions pass through unscaled.
    const float scaleX = textureWidth_ > 0 && width > 0 ? static_cast<float>(textureWidth_) / width : 1.0f;
    const float scaleY =
        textureHeight_ > 0 && height > 0 ? static_cast<float>(textureHeight_) / height : 1.0f;
    return {static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY};
}

bool SdlWindow::ensureTexture(int width, int height) {
    // The texture is kept from frame to frame and replaced only when the framebuffer changes size.
    if (texture_ && width == textureWidth_ && height == textureHeight_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    // Zero after a failure keeps toFramePixels() from scaling by a texture that does not exist;
    // the next present() tries again.
    textureWidth_ = texture_ ? width : 0;
    textureHeight_ = texture_ ? height : 0;
    if (!texture_) eng::log("lumarelle: no window texture (%s)", SDL_GetError());
    return texture_ != nullptr;
}

void SdlWindow::present(const eng::Surface& framebuffer) {
    if (framebuffer.width <= 0 || framebuffer.height <= 0) return;
    if (!ensureTexture(framebuffer.width, framebuffer.height)) return;
    // The pitch is the bytes in one row: RGBA32 takes 4 bytes a pixel, so a width of 640 gives
    // 2560. The rows must be packed without padding.
    SDL_UpdateTexture(texture_, nullptr, framebuffer.pixels.data(), framebuffer.width * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    // Null rectangles stretch the whole texture over the whole window, which is the scaling
    // toFramePixels() reverses.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace host
