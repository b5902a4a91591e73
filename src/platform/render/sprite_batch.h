#pragma once
// Copies of textured rectangles gathered into runs: consecutive copies from one texture with
// one blend mode go to the renderer as a single SDL_RenderGeometry call, in the order they
// were added. A run ends when the texture or the blend mode changes, or at flush(), which
// whoever draws anything else in between (light map, trails, overlays) calls first.
// Opaque pictures with an opaque tint are copied without blending.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture_cache.h"

namespace platform {

struct Quad {
    SDL_FRect source{};  // in texels
    SDL_FRect dest{};    // in screen pixels
    SDL_Color tint{255, 255, 255, 255};
    float angle = 0;  // degrees clockwise about `pivot` (screen pixels)
    Vec2 pivot;
};

// One copy as it went to the renderer (recordInto).
struct SpriteCopy {
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Quad quad;
};

class SpriteBatch {
  public:
    explicit SpriteBatch(SDL_Renderer* renderer);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // A copy from a sprite picture; opaque pictures with an opaque tint are not blended.
    void add(const SpriteTexture& texture, const Quad& quad);
    // A copy from any texture (its size in texels), blended.
    void add(SDL_Texture* texture, int width, int height, const Quad& quad);
    void flush();

    // Every batch of this thread adds each copy it draws to `sink` too, until it is null again
    // (tests and benchmarks).
    static void recordInto(std::vector<SpriteCopy>* sink);

    // Renderer calls made so far, for tests and benchmarks.
    long geometryCalls() const { return geometryCalls_; }
    long quadsDrawn() const { return quads_; }

  private:
    void add(SDL_Texture* texture, int width, int height, SDL_BlendMode blend, const Quad& quad);
    void drawTurned(SDL_Texture* texture, SDL_BlendMode blend, const Quad& quad);

    // Cuts a copy larger than any texture to what the view shows; false when none is seen.
    bool cutToView(Quad& q) const;

    SDL_Renderer* renderer_;
    bool software_ = false;  // the software renderer turns pictures itself (smoothly)
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    long geometryCalls_ = 0;
    long quads_ = 0;
};

}  // namespace platform
