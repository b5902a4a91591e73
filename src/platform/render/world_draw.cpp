#include "platform/render/world_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/entity.h"
#include "platform/core/tilemap.h"
#include "platform/physics/drawn_pose.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_draw.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/render/trail_renderer.h"

namespace platform {

namespace {

SDL_Color toSdl(const Color& c) {
    return {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)};
}

}  // namespace

void drawSpriteRenderer(const DrawTarget& target, const SpriteRenderer& r) {
    const SpriteFrame* frame = r.sprite.get();
    if (!frame || r.color.a <= 0) return;
    const CameraView& view = target.view;
    Transform2D t = drawnTransform(r.entity());
    Vec2 size = r.drawSize();
    float ppu = view.pixelsPerUnit();
    float w = std::fabs(size.x * t.scale.x) * ppu;
    float h = std::fabs(size.y * t.scale.y) * ppu;
    if (w < 0.25f || h < 0.25f) return;
    Vec2 at = view.worldToScreen(t.position);
    if (!view.touches(at, w + h)) return;
    SpritePlacement p;
    p.rect = {at.x - frame->pivot.x * w, at.y - (1 - frame->pivot.y) * h, w, h};
    p.pivot = at;
    p.angle = -t.rotation;
    p.flipX = r.flipX != (t.scale.x < 0);
    p.flipY = r.flipY != (t.scale.y < 0);
    float perImagePixel = ppu / frame->pixelsPerUnit;
    p.imageScale = {perImagePixel * std::fabs(t.scale.x), perImagePixel * std::fabs(t.scale.y)};
    drawSprite(target.renderer, target.textures, *frame, p, {r.color, r.drawMode});
}

void drawTilemap(const DrawTarget& target, TilemapRenderer& r) {
    Tilemap* map = r.tilemap();
    if (!map || map->columns <= 0 || map->rows <= 0) return;
    const CameraView& view = target.view;
    Transform2D t = drawnTransform(r.entity());
    float sx = std::fabs(t.scale.x), sy = std::fabs(t.scale.y);
    if (sx <= 0 || sy <= 0) return;
    float ppu = view.pixelsPerUnit();
    // Visible cells, from the view's corners in the map's space (no rotation for tile maps).
    Vec2 lo = view.screenToWorld({view.pixels.x, view.pixels.y + view.pixels.h});
    Vec2 hi = view.screenToWorld({view.pixels.x + view.pixels.w, view.pixels.y});
    auto column = [&](float wx) { return static_cast<int>(std::floor((wx - t.position.x) / sx)); };
    auto rowOf = [&](float wy) {
        return map->rows - 1 - static_cast<int>(std::floor((wy - t.position.y) / sy));
    };
    int c0 = std::max(0, column(lo.x) - 1), c1 = std::min(map->columns - 1, column(hi.x) + 1);
    int r0 = std::max(0, rowOf(hi.y) - 1), r1 = std::min(map->rows - 1, rowOf(lo.y) + 1);
    float cw = sx * ppu, ch = sy * ppu;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            std::uint32_t gid = map->gidAt(col, row);
            if ((gid & Tilemap::kGidMask) == 0) continue;
            const Sprite& sprite = r.tileSprite(gid);
            if (!sprite) continue;
            Vec2 corner =
                view.worldToScreen({t.position.x + static_cast<float>(col) * sx,
                                    t.position.y + static_cast<float>(map->rows - row) * sy});
            SpritePlacement p;
            // Whole pixels, so that neighbouring tiles leave no seams.
            float x0 = std::floor(corner.x), y0 = std::floor(corner.y);
            p.rect = {x0, y0, std::floor(corner.x + cw) - x0, std::floor(corner.y + ch) - y0};
            p.pivot = {p.rect.x + p.rect.w / 2, p.rect.y + p.rect.h / 2};
            p.flipX = (gid & Tilemap::kFlipHorizontal) != 0;
            p.flipY = (gid & Tilemap::kFlipVertical) != 0;
            if (gid & Tilemap::kFlipDiagonal) {
                // Tiled mirrors across the diagonal first, then flips: as a source flip
                // followed by a quarter turn clockwise that is (x: vertical, y: not horizontal).
                bool horizontal = p.flipX;
                p.angle = 90;
                p.flipX = p.flipY;
                p.flipY = !horizontal;
            }
            drawSprite(target.renderer, target.textures, *sprite.get(), p,
                       {map->tint, SpriteDrawMode::Simple});
        }
}

void drawParticles(const DrawTarget& target, const ParticleSystem& ps) {
    const auto& particles = ps.particles();
    if (particles.empty()) return;
    const CameraView& view = target.view;
    float ppu = view.pixelsPerUnit();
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
            drawSprite(target.renderer, target.textures, *frame, pl,
                       {p.color, SpriteDrawMode::Simple});
        } else if (target.softDisc) {
            SDL_Color k = toSdl(p.color);
            SDL_SetTextureColorMod(target.softDisc, k.r, k.g, k.b);
            SDL_SetTextureAlphaMod(target.softDisc, k.a);
            SDL_RenderCopyF(target.renderer, target.softDisc, nullptr, &dst);
        }
    }
}

void drawTrail(const DrawTarget& target, const TrailRenderer& trail) {
    const auto& pts = trail.points();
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
        Vec2 along = (b - a).normalized();
        Vec2 normal{-along.y, along.x};
        float age = clamp01(pts[i].age / trail.time);
        float half = lerp(trail.width, trail.endWidth, age) * 0.5f * ppu;
        SDL_Color k = toSdl(lerp(trail.color, trail.endColor, age));
        Vec2 c = view.worldToScreen(pts[i].position);
        Vec2 n{normal.x * half, -normal.y * half};
        vertices.push_back({{c.x + n.x, c.y + n.y}, k, {0, 0}});
        vertices.push_back({{c.x - n.x, c.y - n.y}, k, {0, 0}});
        if (i > 0) {
            int v = static_cast<int>(2 * i);
            indices.insert(indices.end(), {v - 2, v - 1, v, v - 1, v + 1, v});
        }
    }
    SDL_RenderGeometry(target.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

}  // namespace platform
