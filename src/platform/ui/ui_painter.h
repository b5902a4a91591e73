#pragma once
// Draws the widget trees: images (sprites or flat rounded shapes) and texts, each canvas from
// its root down in child order, so later siblings cover earlier ones. Text pictures are kept
// as textures and made again only when a character moved, changed colour or the size changed.
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

class Canvas;
class Entity;
class Image;
class TextBase;
class UiSystem;
class World;
class SpriteTextureCache;
struct UiLayout;

class UiPainter {
  public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void draw(World& world, UiSystem& ui, SDL_Renderer* renderer);

  private:
    struct TextPicture {
        LifeToken life;
        SDL_Texture* texture = nullptr;
        std::uint64_t key = 0;
        Vec2 origin;  // top-left of the picture from the layout's origin, pixels
        Vec2 size;
    };
    void drawTree(const UiLayout& layout, const Entity& entity);
    void drawImage(const Image& image, const UiLayout& layout);
    // Draws a text laid out at `pixelScale` with its layout origin at `topLeft` (pixels).
    void drawText(TextBase& text, float pixelScale, Vec2 topLeft);
    void forgetDead();

    SDL_Renderer* renderer_ = nullptr;
    SpriteTextureCache* sprites_ = nullptr;
    std::unordered_map<const TextBase*, TextPicture> texts_;
};

// A filled rectangle with rounded corners (radius in pixels) through SDL's geometry API.
void fillRoundedRect(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, Color color);

}  // namespace platform
