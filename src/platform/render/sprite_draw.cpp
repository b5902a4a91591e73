#include "platform/render/sprite_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/sprite_batch.h"
#include "platform/render/texture_cache.h"

namespace platform {

namespace {

constexpr float kWhole = 1e-3f;  // float error in a size meant to be whole

// A part of the picture (in pixels of the picture as asked for, unturned layout) and where it
// goes on the screen.
struct Piece {
    SDL_Rect src;
    SDL_Rect dst;
};

int whole(float v) {
    return static_cast<int>(std::floor(v + kWhole));
}

int clampSide(float v) {
    return std::clamp(static_cast<int>(std::lround(v)), 1, SpriteTextureCache::kMaxTextureSize);
}

// Mirrors the pieces' layout inside `r` and their parts inside the picture (which the cache
// has already mirrored), then adds them to the batch.
void addPieces(SpriteBatch& batch, const SpriteTexture& t, int pictureW, int pictureH,
               const std::vector<Piece>& pieces, const SDL_Rect& r, const SpritePlacement& p,
               SDL_Color tint) {
    // Texels per pixel of the picture asked for: 1 unless a picture of another size stands in.
    float kx = static_cast<float>(t.source.w) / static_cast<float>(pictureW);
    float ky = static_cast<float>(t.source.h) / static_cast<float>(pictureH);
    for (Piece piece : pieces) {
        if (piece.dst.w <= 0 || piece.dst.h <= 0 || piece.src.w <= 0 || piece.src.h <= 0) continue;
        if (p.flipX) {
            piece.dst.x = r.x + r.w - (piece.dst.x - r.x) - piece.dst.w;
            piece.src.x = pictureW - piece.src.x - piece.src.w;
        }
        if (p.flipY) {
            piece.dst.y = r.y + r.h - (piece.dst.y - r.y) - piece.dst.h;
            piece.src.y = pictureH - piece.src.y - piece.src.h;
        }
        Quad q;
        q.source = {static_cast<float>(t.source.x) + static_cast<float>(piece.src.x) * kx,
                    static_cast<float>(t.source.y) + static_cast<float>(piece.src.y) * ky,
                    static_cast<float>(piece.src.w) * kx, static_cast<float>(piece.src.h) * ky};
        q.dest = {static_cast<float>(piece.dst.x), static_cast<float>(piece.dst.y),
                  static_cast<float>(piece.dst.w), static_cast<float>(piece.dst.h)};
        q.tint = tint;
        q.angle = p.angle;
        q.pivot = p.pivot;
        batch.add(t, q);
    }
}

// Splits a length into three whole parts whose ends keep their size unless they do not fit.
void splitAxis(int length, int startBorder, int endBorder, int out[3]) {
    int ends = startBorder + endBorder;
    if (ends > length && ends > 0) {
        out[0] =
            static_cast<int>(std::lround(static_cast<float>(startBorder) *
                                         static_cast<float>(length) / static_cast<float>(ends)));
        out[2] = length - out[0];
    } else {
        out[0] = startBorder;
        out[2] = endBorder;
    }
    out[1] = std::max(0, length - out[0] - out[2]);
}

bool drawSliced(SpriteBatch& batch, SpriteTextureCache& cache, const SpriteFrame& f,
                const SpritePlacement& p, SDL_Color tint) {
    SDL_Rect r = pixelRect(p.rect);
    if (r.w <= 0 || r.h <= 0) return true;
    int pw = clampSide(f.width * p.imageScale.x), ph = clampSide(f.height * p.imageScale.y);
    SpriteTexture t = cache.get(f, pw, ph, {p.flipX, p.flipY, false});
    if (!t.texture) return false;
    // The borders in pixels of the picture, and on the screen.
    const SpriteBorder& b = f.border;
    auto border = [](float v, float scale, int side) {
        return std::clamp(static_cast<int>(std::lround(v * scale)), 0, side);
    };
    int sl = border(b.left, pw / f.width, pw),
        sr = std::min(border(b.right, pw / f.width, pw), pw - sl);
    int st = border(b.top, ph / f.height, ph),
        sb = std::min(border(b.bottom, ph / f.height, ph), ph - st);
    int sw[3] = {sl, pw - sl - sr, sr}, sh[3] = {st, ph - st - sb, sb};
    int dw[3], dh[3];
    splitAxis(r.w, sl, sr, dw);
    splitAxis(r.h, st, sb, dh);
    thread_local std::vector<Piece> pieces;
    pieces.clear();
    int sy = 0, dy = r.y;
    for (int row = 0; row < 3; ++row) {
        int sx = 0, dx = r.x;
        for (int col = 0; col < 3; ++col) {
            pieces.push_back({{sx, sy, sw[col], sh[row]}, {dx, dy, dw[col], dh[row]}});
            sx += sw[col];
            dx += dw[col];
        }
        sy += sh[row];
        dy += dh[row];
    }
    addPieces(batch, t, pw, ph, pieces, r, p, tint);
    return true;
}

// Whole tiles from the bottom-left corner; the last column and row are cut.
bool drawTiled(SpriteBatch& batch, SpriteTextureCache& cache, const SpriteFrame& f,
               const SpritePlacement& p, SDL_Color tint) {
    float tw = f.width * p.imageScale.x, th = f.height * p.imageScale.y;
    if (tw < 0.5f || th < 0.5f) return true;
    SDL_Rect r = pixelRect(p.rect);
    if (r.w <= 0 || r.h <= 0) return true;
    int cols = static_cast<int>(std::ceil(static_cast<float>(r.w) / tw - 1e-4f));
    int rows = static_cast<int>(std::ceil(static_cast<float>(r.h) / th - 1e-4f));
    if (static_cast<long>(cols) * rows > 4096) return true;  // far too many to be meant
    // Tiles a whole pixel wider than they fall apart, so that they meet without gaps.
    int pw = std::clamp(static_cast<int>(std::ceil(tw - kWhole)), 1,
                        SpriteTextureCache::kMaxTextureSize);
    int ph = std::clamp(static_cast<int>(std::ceil(th - kWhole)), 1,
                        SpriteTextureCache::kMaxTextureSize);
    SpriteTexture t = cache.get(f, pw, ph, {p.flipX, p.flipY, false});
    if (!t.texture) return false;
    thread_local std::vector<Piece> pieces;
    pieces.clear();
    int bottom = r.y + r.h, right = r.x + r.w;
    for (int row = 0; row < rows; ++row) {
        int below = bottom - static_cast<int>(std::lround(static_cast<float>(row) * th));
        int h = std::min(ph, below - r.y);
        for (int col = 0; col < cols; ++col) {
            int x = r.x + static_cast<int>(std::lround(static_cast<float>(col) * tw));
            int w = std::min(pw, right - x);
            pieces.push_back({{0, ph - h, w, h}, {x, below - h, w, h}});
        }
    }
    addPieces(batch, t, pw, ph, pieces, r, p, tint);
    return true;
}

}  // namespace

SDL_Rect pixelRect(const SDL_FRect& rect) {
    return {whole(rect.x), whole(rect.y), whole(rect.w), whole(rect.h)};
}

bool drawSprite(SpriteBatch& batch, SpriteTextureCache& cache, const SpriteFrame& frame,
                const SpritePlacement& p, const SpriteStyle& style) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    SDL_Color tint{colorByte(style.tint.r), colorByte(style.tint.g), colorByte(style.tint.b),
                   colorByte(style.tint.a)};
    SpriteDrawMode mode = style.mode;
    if (mode == SpriteDrawMode::Sliced && !frame.border.any()) mode = SpriteDrawMode::Simple;
    if (mode == SpriteDrawMode::Sliced) return drawSliced(batch, cache, frame, p, tint);
    if (mode == SpriteDrawMode::Tiled) return drawTiled(batch, cache, frame, p, tint);
    SDL_Rect r = pixelRect(p.rect);
    if (r.w <= 0 || r.h <= 0) return true;
    SpriteTexture t = cache.get(frame, r.w, r.h, {p.flipX, p.flipY, p.transpose});
    if (!t.texture) return false;
    Quad q;
    q.source = {static_cast<float>(t.source.x), static_cast<float>(t.source.y),
                static_cast<float>(t.source.w), static_cast<float>(t.source.h)};
    q.dest = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
              static_cast<float>(r.h)};
    q.tint = tint;
    q.angle = p.angle;
    q.pivot = p.pivot;
    batch.add(t, q);
    return true;
}

bool drawSprite(SDL_Renderer* renderer, SpriteTextureCache& cache, const SpriteFrame& frame,
                const SpritePlacement& placement, const SpriteStyle& style) {
    SpriteBatch batch(renderer);
    return drawSprite(batch, cache, frame, placement, style);  // the batch draws as it goes
}

bool drawSpriteInRect(SDL_Renderer* renderer, SpriteTextureCache& cache, const SpriteFrame& frame,
                      const SDL_FRect& rect, const SpriteStyle& style, float imageScale, bool flipX,
                      bool flipY) {
    SpritePlacement p;
    p.rect = rect;
    p.pivot = {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    p.flipX = flipX;
    p.flipY = flipY;
    p.imageScale = {imageScale, imageScale};
    return drawSprite(renderer, cache, frame, p, style);
}

}  // namespace platform
