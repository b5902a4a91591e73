#pragma once
// Drawing one sprite frame on the screen: simple (its picture filling its rectangle), sliced
// (9-slice: corners keep their size, edges and centre stretch) or tiled (repeated at its own
// size). Pictures are made at the pixel size they are drawn at and copied 1:1 onto whole
// pixels. Shared by the world's renderers (through the frame's SpriteBatch) and by widgets
// that draw sprites in screen space (drawn at once).
#include <SDL2/SDL.h>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace platform {

class SpriteTextureCache;
class SpriteBatch;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::pair<const char*, SpriteDrawMode> entries[] = {
        {"simple", SpriteDrawMode::Simple},
        {"sliced", SpriteDrawMode::Sliced},
        {"tiled", SpriteDrawMode::Tiled}};
};

// Where a sprite lands on the screen.
struct SpritePlacement {
    SDL_FRect rect{};  // before rotation, in screen pixels
    Vec2 pivot;        // rotation centre, in screen pixels
    float angle = 0;   // degrees, clockwise on the screen
    bool flipX = false;
    bool flipY = false;
    bool transpose = false;  // the picture's axes swapped before the flips (Tiled's diagonal)
    // Screen pixels per image pixel for sliced borders and tiles (x and y).
    Vec2 imageScale{1, 1};
};

struct SpriteStyle {
    Color tint;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
};

// Adds the sprite's copies to the batch. Returns false when nothing could be drawn (no
// picture).
bool drawSprite(SpriteBatch& batch, SpriteTextureCache& cache, const SpriteFrame& frame,
                const SpritePlacement& placement, const SpriteStyle& style);

// Draws at once.
bool drawSprite(SDL_Renderer* renderer, SpriteTextureCache& cache, const SpriteFrame& frame,
                const SpritePlacement& placement, const SpriteStyle& style);

// A sprite filling a screen rectangle (widgets), drawn at once. `imageScale` sizes sliced
// borders and tiles.
bool drawSpriteInRect(SDL_Renderer* renderer, SpriteTextureCache& cache, const SpriteFrame& frame,
                      const SDL_FRect& rect, const SpriteStyle& style, float imageScale = 1,
                      bool flipX = false, bool flipY = false);

// The whole pixels a rectangle covers as a copy: its corner and its size, each cut down
// (a hair over a whole number counts as that number).
SDL_Rect pixelRect(const SDL_FRect& rect);

// Colour components 0..1 as bytes.
inline Uint8 colorByte(float v) {
    return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f);
}

}  // namespace platform
