#pragma once
// Draws the achievement toast over everything else, through the render system's overlay.
// Built only with the render and text modules; without them the toast is only logged.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/text/text_render.h"

namespace platform {

class World;
class AchievementToast;
class FontLibrary;
struct ToastFrame;

class ToastDrawer : public WorldSystem, public Object {
  public:
    // Above the user interface (100): the notice shows on top of the result screen.
    static constexpr int kOverlayOrder = 200;

    explicit ToastDrawer(AchievementToast& toast);
    ~ToastDrawer() override;

    void draw(SDL_Renderer* renderer, Vec2 screen);

  private:
    // Lays out and renders the two texts again only when the notice or its size changes.
    void prepareTexts(const ToastFrame& frame);
    void blit(SDL_Renderer* renderer, SDL_Surface* surface, Vec2 at, float opacity);

    AchievementToast& toast_;
    std::unique_ptr<FontLibrary> fonts_;  // opened at the first notice
    std::string preparedFor_;
    SurfacePtr title_;
    SurfacePtr description_;
    bool failed_ = false;  // a font problem is logged once, then the box shows without text
};

// Adds the drawer to a world that has both a render system and the games service; false
// (nothing added) otherwise. Installed in every world the game makes.
bool installToastDrawer(World& world);

}  // namespace platform
