/*
 * Turns sprites, tile maps, particles and trails into screen geometry. World positions and sizes
 * become pixels through the CameraView, and sprites, cells and particles that are too small or out
 * of view are dropped before they reach the target's batch. Trails go around the batch: they flush
 * it and submit their own triangles, which keeps the drawing order. A sprite is drawn in two
 * steps, and the placement is valid for drawSpriteRenderer only after placeSpriteRenderer has
 * returned true.
 */
#include "platform/render/world_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/entity.h"
#include "platform/core/tilemap.h"
#include "platform/physics/drawn_pose.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/sprite_draw.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/render/trail_renderer.h"

namespace platform {

namespace {

constexpr float kParticleDiscCore = 0.15f;  // the part of a particle at full strength

SDL_Color toSdl(const Color& c) {
    return {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)};
}

}  // namespace

// Returns false, leaving p untouched, when there is nothing to draw: no sprite, full transparency,
// a side under a quarter of a pixel, or a place out of view.
bool placeSpriteRenderer(const CameraView& view, const SpriteRenderer& r, SpritePlacement& p) {
    const SpriteFrame* frame = r.sprite.get();
    if (!frame || r.color.a <= 0) return false;
    Transform2D t = drawnTransform(r.entity());
    Vec2 size = r.drawSize();
    float ppu = view.pixelsPerUnit();
    float w = std::fabs(size.x * t.scale.x) * ppu;
    float h = std::fabs(size.y * t.scale.y) * ppu;
    if (w < 0.25f || h < 0.25f) return false;
    Vec2 at = view.worldToScreen(t.position);
    // w + h is never less than the rectangle's diagonal, so the reach tested here does not depend
    // on the rotation.
    if (!view.touches(at, w + h)) return false;
    // The pivot is measured from the picture's bottom, while screen y grows downwards: a pivot y
    // of 0 puts the whole rectangle above the entity's position, and 1 puts it below.
    p.rect = {at.x - frame->pivot.x * w, at.y - (1 - frame->pivot.y) * h, w, h};
    p.pivot = at;
    // The sign changes because y points up in the world and down on the screen.
    p.angle = -t.rotation;
    // The sizes above use absolute scales, so mirroring by a negative scale is carried here;
    // together with flipX it cancels out.
    p.flipX = r.flipX != (t.scale.x < 0);
    p.flipY = r.flipY != (t.scale.y < 0);
    // Screen pixels per image pixel: a view at 100 pixels per unit shows a picture made for 50 at
    // a scale of 2.
    float perImagePixel = ppu / frame->pixelsPerUnit;
    p.imageScale = {perImagePixel * std::fabs(t.scale.x), perImagePixel * std::fabs(t.scale.y)};
    return true;
}

void drawSpriteRenderer(const DrawTarget& target, const SpriteRenderer& r,
                        const SpritePlacement& placement) {
    if (const SpriteFrame* frame = r.sprite.get())
        drawSprite(target.batch, target.textures, *frame, placement, {r.color, r.drawMode});
}

namespace {

// The visible cells of a tile map: its columns and rows from the view's corners in the map's
// space (tile maps are not turned).
struct CellRange {
    int c0, c1, r0, r1;
    bool empty() const { return c0 > c1 || r0 > r1; }
};

CellRange visibleCells(const CameraView& view, const Tilemap& map, const Transform2D& t) {
    float sx = std::fabs(t.scale.x), sy = std::fabs(t.scale.y);
    // Written as !(s > 0) so that NaN is refused along with zero. The range 0 to -1 counts as
    // empty.
    if (!(sx > 0) || !(sy > 0) || map.columns <= 0 || map.rows <= 0) return {0, -1, 0, -1};
    // The lowest world corner is the bottom left of the screen, hence the added height here.
    Vec2 lo = view.screenToWorld({view.pixels.x, view.pixels.y + view.pixels.h});
    Vec2 hi = view.screenToWorld({view.pixels.x + view.pixels.w, view.pixels.y});
    auto column = [&](float wx) {
        // The clamp comes before the cast because converting a float that is out of int's range is
        // undefined.
        return static_cast<int>(std::clamp(std::floor((wx - t.position.x) / sx), -1e6f, 1e6f));
    };
    auto rowOf = [&](float wy) {
        // Row 0 is the top row while world y grows upwards: for 10 rows at scale 1 and a map at y
        // 0, a world y of 9.5 is row 0 and 0.5 is row 9.
        return map.rows - 1 -
               static_cast<int>(std::clamp(std::floor((wy - t.position.y) / sy), -1e6f, 1e6f));
    };
    // One spare cell on each side, then cut to the map. A map wholly out of view ends up with a
    // first index past the last, which empty() reports. The view's top gives the first row because
    // rows count downwards.
    return {std::max(0, column(lo.x) - 1), std::min(map.columns - 1, column(hi.x) + 1),
            std::max(0, rowOf(hi.y) - 1), std::min(map.rows - 1, rowOf(lo.y) + 1)};
}

struct TileCopy {
    SpriteTexture texture;
    Quad quad;
};

}  // namespace

// Uses the same cell range as drawTilemap, so the two agree; the spare cell means a map just
// outside the view can still count as in it.
bool tilemapInView(const CameraView& view, TilemapRenderer& r) {
    Tilemap* map = r.tilemap();
    return map && !visibleCells(view, *map, drawnTransform(r.entity())).empty();
}

void drawTilemap(const DrawTarget& target, TilemapRenderer& r) {
    Tilemap* map = r.tilemap();
    if (!map) return;
    const CameraView& view = target.view;
    Transform2D t = drawnTransform(r.entity());
    CellRange cells = visibleCells(view, *map, t);
    if (cells.empty()) return;
    float sx = std::fabs(t.scale.x), sy = std::fabs(t.scale.y);
    float ppu = view.pixelsPerUnit();
    float cw = sx * ppu, ch = sy * ppu;
    SDL_Color tint{colorByte(map->tint.r), colorByte(map->tint.g), colorByte(map->tint.b),
                   colorByte(map->tint.a)};
    if (tint.a == 0) return;
    // Kept between calls to reuse its memory, so it has to be cleared before each map.
    thread_local std::vector<TileCopy> copies;
    copies.clear();
    for (int row = cells.r0; row <= cells.r1; ++row)
        for (int col = cells.c0; col <= cells.c1; ++col) {
            std::uint32_t gid = map->gidAt(col, row);
            // An id of zero without its flag bits is an empty cell.
            if ((gid & Tilemap::kGidMask) == 0) continue;
            const Sprite& sprite = r.tileSprite(gid);
            if (!sprite) continue;
            // The top left corner of the cell: row 0 starts map->rows cells above the entity's
            // position.
            Vec2 corner =
                view.worldToScreen({t.position.x + static_cast<float>(col) * sx,
                                    t.position.y + static_cast<float>(map->rows - row) * sy});
            // Whole pixels, so that neighbouring tiles leave no seams.
            int x0 = static_cast<int>(std::floor(corner.x)),
                y0 = static_cast<int>(std::floor(corner.y));
            // The size is the difference of two rounded edges, so each tile ends where the next
            // begins. With cells 16.5 pixels wide starting at 0, the first covers 0 to 16 and the
            // second 16 to 33, widths of 16 and 17.
            int w = static_cast<int>(std::floor(corner.x + cw)) - x0;
            int h = static_cast<int>(std::floor(corner.y + ch)) - y0;
            if (w <= 0 || h <= 0) continue;
            // Tiled's flags: the diagonal swaps the picture's axes, then the mirrors.
            SpriteOrientation o{(gid & Tilemap::kFlipHorizontal) != 0,
                                (gid & Tilemap::kFlipVertical) != 0,
                                (gid & Tilemap::kFlipDiagonal) != 0};
            SpriteTexture picture = target.textures.get(*sprite.get(), w, h, o);
            if (!picture.texture) continue;
            Quad q;
            q.source = {static_cast<float>(picture.source.x), static_cast<float>(picture.source.y),
                        static_cast<float>(picture.source.w), static_cast<float>(picture.source.h)};
            q.dest = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                      static_cast<float>(h)};
            q.tint = tint;
            copies.push_back({picture, q});
        }
    // Tiles of one map never overlap, so they may go in any order: one run per picture page
    // and blend mode (the opaque ground unblended).
    std::stable_sort(copies.begin(), copies.end(), [](const TileCopy& a, const TileCopy& b) {
        // std::less gives a total order even for unrelated pointers, which a plain < does not
        // promise and the sort needs.
        if (a.texture.texture != b.texture.texture)
            return std::less<SDL_Texture*>()(a.texture.texture, b.texture.texture);
        // Puts the opaque tiles of a texture before its blended ones.
        return a.texture.opaque > b.texture.opaque;
    });
    for (const TileCopy& c : copies) target.batch.add(c.texture, c.quad);
}

void drawParticles(const DrawTarget& target, const ParticleSystem& ps) {
    const auto& particles = ps.particles();
    if (particles.empty()) return;
    const CameraView& view = target.view;
    float ppu = view.pixelsPerUnit();
    // Particles outside world space are stored relative to the entity; only its position is added,
    // not its rotation or scale.
    Vec2 origin = ps.worldSpace ? Vec2{} : drawnPosition(ps.entity());
    const SpriteFrame* frame = ps.sprite.get();
    for (const Particle& p : particles) {
        float d = p.size * ppu;
        if (d < 0.5f || p.color.a <= 0) continue;
        Vec2 c = view.worldToScreen(origin + p.position);
        if (!view.touches(c, d)) continue;
        SDL_FRect dst{c.x - d / 2, c.y - d / 2, d, d};
        if (frame) {
            SpritePlacement pl;
            pl.rect = dst;
            pl.pivot = c;
            drawSprite(target.batch, target.textures, *frame, pl,
                       {p.color, SpriteDrawMode::Simple});
        } else {
            // A soft disc of exactly the particle's size.
            SDL_Rect r = pixelRect(dst);
            // Takes the smaller side, so the disc still fits if the sides of the pixel rectangle
            // differ.
            SpriteTexture disc = target.textures.softDisc(std::min(r.w, r.h), kParticleDiscCore);
            if (!disc.texture) continue;
            Quad q;
            q.source = {static_cast<float>(disc.source.x), static_cast<float>(disc.source.y),
                        static_cast<float>(disc.source.w), static_cast<float>(disc.source.h)};
            // The destination has the disc's own size, so it is copied pixel for pixel without
            // scaling.
            q.dest = {static_cast<float>(r.x), static_cast<float>(r.y),
                      static_cast<float>(disc.source.w), static_cast<float>(disc.source.h)};
            q.tint = toSdl(p.color);
            target.batch.add(disc, q);
        }
    }
}

void drawTrail(const DrawTarget& target, const TrailRenderer& trail) {
    const auto& pts = trail.points();
    // A strip needs two points, and time is the divisor for the ages below.
    if (pts.size() < 2 || trail.time <= 0) return;
    const CameraView& view = target.view;
    float ppu = view.pixelsPerUnit();
    thread_local std::vector<SDL_Vertex> vertices;
    thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Oldest first: the tail is the start of the list.
        Vec2 a = pts[i > 0 ? i - 1 : 0].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
        // The direction runs between the neighbours on both sides, so adjoining pieces share one
        // edge at a bend; an end point uses itself and its only neighbour.
        Vec2 along = (b - a).normalized();
        Vec2 normal{-along.y, along.x};
        float age = clamp01(pts[i].age / trail.time);
        float half = lerp(trail.width, trail.endWidth, age) * 0.5f * ppu;
        SDL_Color k = toSdl(lerp(trail.color, trail.endColor, age));
        Vec2 c = view.worldToScreen(pts[i].position);
        // The normal was worked out in world space, so its y is negated for the screen.
        Vec2 n{normal.x * half, -normal.y * half};
        vertices.push_back({{c.x + n.x, c.y + n.y}, k, {0, 0}});
        vertices.push_back({{c.x - n.x, c.y - n.y}, k, {0, 0}});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1, v is 2 and the triangles 0, 1, 2 and
            // 1, 3, 2 fill the piece back to point 0.
            int v = static_cast<int>(2 * i);
            indices.insert(indices.end(), {v - 2, v - 1, v, v - 1, v + 1, v});
        }
    }
    // Quads queued earlier must reach the renderer first; otherwise the direct call below would
    // put the trail underneath them.
    target.batch.flush();
    SDL_RenderGeometry(target.batch.renderer(), nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace platform
