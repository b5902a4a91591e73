#pragma once
// Drawing each kind of world renderer through a camera view, into the frame's sprite batch.
#include <SDL2/SDL.h>

#include "platform/render/camera_view.h"
#include "platform/render/sprite_draw.h"

namespace platform {

class SpriteTextureCache;
class SpriteBatch;
class SpriteRenderer;
class TilemapRenderer;
class ParticleSystem;
class TrailRenderer;

struct DrawTarget {
    SpriteBatch& batch;
    SpriteTextureCache& textures;
    const CameraView& view;
};

// Where a sprite renderer lands; false when it shows nothing in the view (off it, too small,
// transparent or without a sprite), which is all culling needs.
bool placeSpriteRenderer(const CameraView& view, const SpriteRenderer& sprite,
                         SpritePlacement& placement);
void drawSpriteRenderer(const DrawTarget& target, const SpriteRenderer& sprite,
                        const SpritePlacement& placement);
// Whether any of the tile map can be in the view.
bool tilemapInView(const CameraView& view, TilemapRenderer& tilemap);
void drawTilemap(const DrawTarget& target, TilemapRenderer& tilemap);
void drawParticles(const DrawTarget& target, const ParticleSystem& particles);
void drawTrail(const DrawTarget& target, const TrailRenderer& trail);

}  // namespace platform
