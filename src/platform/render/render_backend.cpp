/*
 * Opens and closes the SDL drawing target and moves finished frames out of it, to the screen or to
 * a new surface. create fills the object step by step and hands it over only once it has a
 * renderer; the destructor undoes just the steps that were reached, so it also cleans up when
 * create returns early. With a window, apply compares the application's requests with the values
 * it applied last and calls SDL only on a difference. Without one, apply does nothing and the
 * renderer draws into surface_.
 */
#include "platform/render/render_backend.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"

namespace platform {

std::unique_ptr<RenderBackend> RenderBackend::create(const RenderOptions& options,
                                                     std::string& error) {
    std::unique_ptr<RenderBackend> b(new RenderBackend());
    int w = std::clamp(options.width, 16, 8192);
    int h = std::clamp(options.height, 16, 8192);
    if (!options.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start video: ") + SDL_GetError();
            return nullptr;
        }
        b->videoStarted_ = true;
        // SDL reads this hint when a texture is created, so it is set before the renderer can have
        // any. "1" asks for linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        b->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!b->window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        b->renderer_ = SDL_CreateRenderer(
            b->window_, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        // The reason is logged before the second attempt, which may replace SDL's error text.
        if (!b->renderer_) {
            logLine(std::string("no hardware renderer (") + SDL_GetError() +
                    "), drawing in software");
            b->renderer_ = SDL_CreateRenderer(b->window_, -1,
                                              SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!b->renderer_) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            return nullptr;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(b->renderer_, &info) == 0)
            logLine(std::string("Drawing with SDL's ") + info.name + " renderer");
    } else {
        b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
        // One check covers both steps: without a surface no renderer is tried, and renderer_ is
        // still null.
        if (!b->renderer_) {
            error = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

// The renderer is destroyed before the surface or window it draws to, and the video subsystem is
// left last, only if create started it.
RenderBackend::~RenderBackend() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Gives pixels, not window units: a 1280 by 720 window on a display scaled by two can report 2560
// by 1440. Both are 0 without a renderer or when SDL cannot tell.
Vec2 RenderBackend::outputSize() const {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
    return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderBackend::apply(const Application& app) {
    if (!window_) return;
    // appliedRevision_ starts at -1, so the first call already applies any other revision. Later
    // calls skip the mode change until the number differs, which leaves a size the user dragged
    // alone.
    if (app.resolutionRevision != appliedRevision_) {
        appliedRevision_ = app.resolutionRevision;
        int w = std::clamp(app.requestedWidth, 16, 8192);
        int h = std::clamp(app.requestedHeight, 16, 8192);
        if (app.requestedFullscreen) {
            SDL_DisplayMode mode{SDL_PIXELFORMAT_UNKNOWN, w, h, 0, nullptr};
            SDL_DisplayMode closest;
            int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            // The display mode is set before going fullscreen so that the switch uses it. When no
            // mode is close enough, the window keeps the one it had.
            if (SDL_GetClosestDisplayMode(display, &mode, &closest))
                SDL_SetWindowDisplayMode(window_, &closest);
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
        } else {
            // Fullscreen is left first, so that the size is given to an ordinary window.
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowSize(window_, w, h);
        }
    }
    if (app.cursorVisible != cursorVisible_) {
        cursorVisible_ = app.cursorVisible;
        SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (app.cursorLocked != cursorLocked_) {
        cursorLocked_ = app.cursorLocked;
        SDL_SetWindowGrab(window_, cursorLocked_ ? SDL_TRUE : SDL_FALSE);
    }
}

void RenderBackend::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

// On success the caller owns the surface; on failure it is freed here and `error` holds the cause.
SDL_Surface* RenderBackend::capture(std::string& error) const {
    if (!renderer_) {
        error = "nothing is drawn (no renderer)";
        return nullptr;
    }
    Vec2 size = outputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!out) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL may still hold queued draw commands; they are carried out before the pixels are read.
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out->pixels,
                             out->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

}  // namespace platform
