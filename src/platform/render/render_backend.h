#pragma once
// Where the picture goes: a resizable SDL window with a hardware renderer (software when no
// hardware one can be made), or, headless, a software renderer on an offscreen surface.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/core/math.h"

namespace platform {

struct Application;
struct RenderOptions;

class RenderBackend {
  public:
    // Null (and `error` set) when neither can be made.
    static std::unique_ptr<RenderBackend> create(const RenderOptions& options, std::string& error);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool headless() const { return window_ == nullptr; }
    // The picture in memory the renderer draws into (headless), else null.
    SDL_Surface* frameSurface() const { return surface_; }
    Vec2 outputSize() const;

    // Window size and mode, cursor and vsync as the game asks for them.
    void apply(const Application& app);
    void present();
    // The frame drawn so far as a new RGBA surface (the caller frees it); null on failure.
    SDL_Surface* capture(std::string& error) const;

  private:
    RenderBackend() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    bool videoStarted_ = false;
    int appliedRevision_ = -1;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
};

}  // namespace platform
