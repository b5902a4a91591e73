#pragma once
// Drawing each kind of world renderer through a camera view.
#include <SDL2/SDL.h>

#include "platform/render/camera_view.h"

namespace platform {

class SpriteTextureCache;
class SpriteRenderer;
class TilemapRenderer;
class ParticleSystem;
class TrailRenderer;

struct DrawTarget {
    SDL_Renderer* renderer;
    SpriteTextureCache& textures;
    const CameraView& view;
    SDL_Texture* softDisc;  // particles without a sprite
};

void drawSpriteRenderer(const DrawTarget& target, const SpriteRenderer& sprite);
void drawTilemap(const DrawTarget& target, TilemapRenderer& tilemap);
void drawParticles(const DrawTarget& target, const ParticleSystem& particles);
void drawTrail(const DrawTarget& target, const TrailRenderer& trail);

}  // namespace platform
