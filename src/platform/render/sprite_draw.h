#pragma once
// Drawing one sprite frame on the screen: simple (stretched to its rectangle), sliced (9-slice:
// corners keep their size, edges and centre stretch) or tiled (repeated at its own size).
// Shared by the world's renderers and by widgets that draw sprites in screen space.
#include <SDL2/SDL.h>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace platform {

class SpriteTextureCache;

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
    // Screen pixels per image pixel for sliced borders and tiles (x and y).
    Vec2 imageScale{1, 1};
};

struct SpriteStyle {
    Color tint;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
};

// Returns false when nothing could be drawn (no texture).
bool drawSprite(SDL_Renderer* renderer, SpriteTextureCache& cache, const SpriteFrame& frame,
                const SpritePlacement& placement, const SpriteStyle& style);

// A sprite filling a screen rectangle (widgets). `imageScale` sizes sliced borders and tiles.
bool drawSpriteInRect(SDL_Renderer* renderer, SpriteTextureCache& cache, const SpriteFrame& frame,
                      const SDL_FRect& rect, const SpriteStyle& style, float imageScale = 1,
                      bool flipX = false, bool flipY = false);

// Colour components 0..1 as bytes.
inline Uint8 colorByte(float v) {
    return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f);
}

}  // namespace platform
