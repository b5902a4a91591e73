/*
 * Paints the current notice as a bordered, translucent box with two blocks of text, each frame the
 * render system calls the overlay. Drawing asks the toast for its frame, fills the box, refreshes
 * the cached text surfaces if needed and copies them to the screen. Surfaces live in main memory
 * between frames, while textures exist only during one copy. Installation needs the render and
 * services systems to be in the world already.
 */
#include "platform/services/toast_drawer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/log.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/services/achievement_toast.h"
#include "platform/services/games_service_system.h"
#include "platform/text/font_library.h"
#include "platform/text/text_layout.h"

namespace platform {

namespace {

constexpr Color kBoxColor{0.09f, 0.08f, 0.14f, 0.88f};
constexpr Color kEdgeColor{0.95f, 0.78f, 0.3f, 1};
constexpr Color kTitleColor{0.98f, 0.85f, 0.4f, 1};
constexpr Color kTextColor{0.93f, 0.93f, 0.96f, 1};

// The clamp keeps an out-of-range channel from wrapping in the cast; 0.88 gives 224.4, rounded to
// 224.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255));
}

void fill(SDL_Renderer* r, const SDL_FRect& rect, Color c, float opacity) {
    // Opacity scales alpha alone, so a fading box keeps its hue: alpha 0.88 at opacity 0.5 becomes
    // 0.44, or 112.
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity));
    SDL_RenderFillRectF(r, &rect);
}

// After render (its overlay list) and services (the toast): the order only needs to be late.
[[maybe_unused]] const bool kInstalled =
    registerSystemInstaller("toast", frame_order::kToastSystem,
                            [](World& world, const RunSettings&) { installToastDrawer(world); });

}  // namespace

bool installToastDrawer(World& world) {
    RenderSystem* render = RenderSystem::find(world);
    GamesServiceSystem* services = world.system<GamesServiceSystem>();
    if (!render || !services) return false;
    // The drawer refers to the toast inside the services system, and the overlay callback refers
    // to the drawer, so both must exist whenever overlays are drawn.
    ToastDrawer& drawer = world.addSystem<ToastDrawer>(services->toast());
    render->addOverlayDrawer(drawer, ToastDrawer::kOverlayOrder,
                             [&drawer](SDL_Renderer* r, Vec2 screen) { drawer.draw(r, screen); });
    return true;
}

ToastDrawer::ToastDrawer(AchievementToast& toast) : toast_(toast) {}
// Defined here because the header only forward-declares FontLibrary, and the unique_ptr needs the
// complete type to delete it.
ToastDrawer::~ToastDrawer() = default;

void ToastDrawer::draw(SDL_Renderer* renderer, Vec2 screen) {
    std::optional<ToastFrame> frame = toast_.frame(screen);
    if (!renderer || !frame || frame->opacity <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const ToastBox& b = frame->box;
    // The border is 3% of the box height but at least 2: a height of 100 gives 3, while 50 would
    // give 1.5 and is raised to 2. It is a larger rectangle laid under the box, so it must be
    // filled first.
    const float edge = std::max(2.0f, b.size.y * 0.03f);
    fill(renderer,
         {b.position.x - edge, b.position.y - edge, b.size.x + 2 * edge, b.size.y + 2 * edge},
         kEdgeColor, frame->opacity);
    fill(renderer, {b.position.x, b.position.y, b.size.x, b.size.y}, kBoxColor, frame->opacity);
    prepareTexts(*frame);
    blit(renderer, title_.get(), frame->titlePosition, frame->opacity);
    blit(renderer, description_.get(), frame->descriptionPosition, frame->opacity);
}

void ToastDrawer::prepareTexts(const ToastFrame& frame) {
    // Sizes are rounded so that tiny changes do not cause a new layout: 24.3 and 24.4 share the
    // key part 24.
    const std::string key = frame.title + '\n' + frame.description + '\n' +
                            std::to_string(std::lround(frame.titleSize)) + 'x' +
                            std::to_string(std::lround(frame.textWidth));
    if (key == preparedFor_ || failed_) return;
    preparedFor_ = key;
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
    auto render = [&](const std::string& text, float size, Color color, bool bold) -> SurfacePtr {
        TextLayoutOptions options;
        options.size = size;
        options.color = color;
        options.bold = bold;
        options.wrapWidth = frame.textWidth;
        options.richText = false;  // titles come from content and are shown as written
        TextLayout layout = layoutText(*fonts_, text, options);
        std::string error;
        SurfacePtr surface = renderTextToSurface(layout, &error);
        // Testing failed_ here keeps the log to one line when both texts fail in the same call.
        if (!surface && !failed_) {
            logLine("Achievement toast: text not drawn: " + (layout.ok() ? error : layout.error));
            failed_ = true;
        }
        return surface;
    };
    title_ = render(frame.title, frame.titleSize, kTitleColor, true);
    description_ = render(frame.description, frame.descriptionSize, kTextColor, false);
}

void ToastDrawer::blit(SDL_Renderer* renderer, SDL_Surface* surface, Vec2 at, float opacity) {
    if (!surface) return;
    // Made and freed within the frame: the texture never outlives the renderer.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The text colour is already in the surface's pixels, so only the notice's opacity is applied
    // here.
    SDL_SetTextureAlphaMod(texture, byte(opacity));
    const SDL_FRect target{at.x, at.y, static_cast<float>(surface->w),
                           static_cast<float>(surface->h)};
    SDL_RenderCopyF(renderer, texture, nullptr, &target);
    SDL_DestroyTexture(texture);
}

}  // namespace platform
