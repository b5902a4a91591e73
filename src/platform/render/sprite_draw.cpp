#include "platform/render/sprite_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/texture_cache.h"

namespace platform {

namespace {

struct Piece {
    SDL_FRect src;  // in image pixels of the frame, from its top-left
    SDL_FRect dst;  // in screen pixels, unflipped layout
};

// Cuts a piece drawn far larger than any texture down to the part that can be seen, so that
// the renderer never works on (a software renderer: allocates) a rectangle of that size. The
// cut follows whole texture pixels, and the destination is derived from them, so what is
// seen is drawn exactly as without the cut. Returns false when none of the piece is seen.
bool cutToView(SDL_Renderer* renderer, SDL_Rect& src, SDL_FRect& dst, const SpritePlacement& p) {
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    // The view's corners in the piece's unrotated frame (rotated back about the pivot), with a
    // pixel to spare for filtering at the edges.
    double radians = -static_cast<double>(p.angle) * 3.14159265358979323846 / 180.0;
    double c = std::cos(radians), s = std::sin(radians);
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    for (int corner = 0; corner < 4; ++corner) {
        double x = (corner & 1 ? view.w : 0) - static_cast<double>(p.pivot.x);
        double y = (corner & 2 ? view.h : 0) - static_cast<double>(p.pivot.y);
        double rx = p.pivot.x + x * c - y * s, ry = p.pivot.y + x * s + y * c;
        box[0] = std::min(box[0], rx - 1);
        box[1] = std::min(box[1], ry - 1);
        box[2] = std::max(box[2], rx + 1);
        box[3] = std::max(box[3], ry + 1);
    }
    // One axis: the seen part of [start, start + length) as whole texture pixels of
    // [texStart, texStart + texLength), mirrored when the picture is.
    auto cutAxis = [](double start, double length, double seenFrom, double seenTo, bool mirrored,
                      int& texStart, int& texLength, float& outStart, float& outLength) {
        double from = std::max(0.0, (seenFrom - start) / length);
        double to = std::min(1.0, (seenTo - start) / length);
        if (!(from < to)) return false;
        if (mirrored) {
            double mirroredFrom = 1 - to;
            to = 1 - from;
            from = mirroredFrom;
        }
        double texels = texLength;
        double first = std::floor(from * texels), last = std::ceil(to * texels);
        double u0 = first / texels, u1 = last / texels;
        if (mirrored) {
            double mirroredU0 = 1 - u1;
            u1 = 1 - u0;
            u0 = mirroredU0;
        }
        texStart += static_cast<int>(first);
        texLength = std::max(1, static_cast<int>(last - first));
        outStart = static_cast<float>(start + u0 * length);
        outLength = static_cast<float>((u1 - u0) * length);
        return true;
    };
    return cutAxis(dst.x, dst.w, box[0], box[2], p.flipX, src.x, src.w, dst.x, dst.w) &&
           cutAxis(dst.y, dst.h, box[1], box[3], p.flipY, src.y, src.h, dst.y, dst.h);
}

void drawPieces(SDL_Renderer* renderer, const SpriteTexture& t, const SpriteFrame& frame,
                std::vector<Piece>& pieces, const SpritePlacement& p) {
    SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((p.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                          (p.flipY ? SDL_FLIP_VERTICAL : 0));
    bool plain = flip == SDL_FLIP_NONE && p.angle == 0;
    const SDL_FRect& r = p.rect;
    for (Piece& piece : pieces) {
        if (piece.dst.w <= 0 || piece.dst.h <= 0 || piece.src.w <= 0 || piece.src.h <= 0) continue;
        // Mirror the layout inside the rectangle, then each piece's picture.
        if (p.flipX) piece.dst.x = r.x + r.w - (piece.dst.x - r.x) - piece.dst.w;
        if (p.flipY) piece.dst.y = r.y + r.h - (piece.dst.y - r.y) - piece.dst.h;
        SDL_Rect src{
            static_cast<int>(std::lround(t.source.x + piece.src.x * t.scale)),
            static_cast<int>(std::lround(t.source.y + piece.src.y * t.source.h / frame.height)),
            std::max(1, static_cast<int>(std::lround(piece.src.w * t.scale))),
            std::max(1, static_cast<int>(std::lround(piece.src.h * t.source.h / frame.height)))};
        constexpr float kLargest = SpriteTextureCache::kMaxTextureSize;
        if ((piece.dst.w > kLargest || piece.dst.h > kLargest) &&
            !cutToView(renderer, src, piece.dst, p))
            continue;
        if (plain) {
            SDL_RenderCopyF(renderer, t.texture, &src, &piece.dst);
        } else {
            SDL_FPoint center{p.pivot.x - piece.dst.x, p.pivot.y - piece.dst.y};
            SDL_RenderCopyExF(renderer, t.texture, &src, &piece.dst, p.angle, &center, flip);
        }
    }
}

// Splits a length into three parts whose ends keep their size unless they do not fit.
void splitAxis(float length, float startBorder, float endBorder, float out[3]) {
    float ends = startBorder + endBorder;
    float k = ends > length && ends > 0 ? length / ends : 1;
    out[0] = startBorder * k;
    out[2] = endBorder * k;
    out[1] = std::max(0.0f, length - out[0] - out[2]);
}

void slicedPieces(const SpriteFrame& f, const SpritePlacement& p, std::vector<Piece>& out) {
    const SpriteBorder& b = f.border;
    float dw[3], dh[3];
    splitAxis(p.rect.w, b.left * p.imageScale.x, b.right * p.imageScale.x, dw);
    splitAxis(p.rect.h, b.top * p.imageScale.y, b.bottom * p.imageScale.y, dh);
    float sw[3] = {b.left, f.width - b.left - b.right, b.right};
    float sh[3] = {b.top, f.height - b.top - b.bottom, b.bottom};
    float sy = 0, dy = p.rect.y;
    for (int row = 0; row < 3; ++row) {
        float sx = 0, dx = p.rect.x;
        for (int col = 0; col < 3; ++col) {
            out.push_back({{sx, sy, sw[col], sh[row]}, {dx, dy, dw[col], dh[row]}});
            sx += sw[col];
            dx += dw[col];
        }
        sy += sh[row];
        dy += dh[row];
    }
}

// Whole tiles from the bottom-left corner; the last column and row are cut.
void tiledPieces(const SpriteFrame& f, const SpritePlacement& p, std::vector<Piece>& out) {
    float tw = f.width * p.imageScale.x, th = f.height * p.imageScale.y;
    if (tw < 0.5f || th < 0.5f) return;
    int cols = static_cast<int>(std::ceil(p.rect.w / tw - 1e-4f));
    int rows = static_cast<int>(std::ceil(p.rect.h / th - 1e-4f));
    if (static_cast<long>(cols) * rows > 4096) return;  // far too many to be meant
    float bottom = p.rect.y + p.rect.h;
    for (int row = 0; row < rows; ++row) {
        float h = std::min(th, p.rect.h - static_cast<float>(row) * th);
        float hf = h / th;
        for (int col = 0; col < cols; ++col) {
            float w = std::min(tw, p.rect.w - static_cast<float>(col) * tw);
            float wf = w / tw;
            out.push_back({{0, f.height * (1 - hf), f.width * wf, f.height * hf},
                           {p.rect.x + static_cast<float>(col) * tw,
                            bottom - static_cast<float>(row) * th - h, w, h}});
        }
    }
}

}  // namespace

bool drawSprite(SDL_Renderer* renderer, SpriteTextureCache& cache, const SpriteFrame& frame,
                const SpritePlacement& placement, const SpriteStyle& style) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    float scale = 0;
    SpriteDrawMode mode = style.mode;
    if (mode == SpriteDrawMode::Sliced && !frame.border.any()) mode = SpriteDrawMode::Simple;
    if (mode == SpriteDrawMode::Simple)
        scale = std::max(placement.rect.w / frame.width, placement.rect.h / frame.height);
    else
        scale = std::max(placement.imageScale.x, placement.imageScale.y);
    SpriteTexture t = cache.get(frame, scale);
    if (!t.texture) return false;
    SDL_SetTextureColorMod(t.texture, colorByte(style.tint.r), colorByte(style.tint.g),
                           colorByte(style.tint.b));
    SDL_SetTextureAlphaMod(t.texture, colorByte(style.tint.a));
    thread_local std::vector<Piece> pieces;
    pieces.clear();
    switch (mode) {
        case SpriteDrawMode::Simple:
            pieces.push_back({{0, 0, frame.width, frame.height}, placement.rect});
            break;
        case SpriteDrawMode::Sliced:
            slicedPieces(frame, placement, pieces);
            break;
        case SpriteDrawMode::Tiled:
            tiledPieces(frame, placement, pieces);
            break;
    }
    drawPieces(renderer, t, frame, pieces, placement);
    return true;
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
