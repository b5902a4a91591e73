/*
 * Draws one sprite frame into a screen rectangle, stretched, 9-sliced or tiled. drawSprite()
 * settles the mode, asks the texture cache for a picture at a fitting scale, sets the tint and
 * lets the mode fill a list of pieces, each pairing a part of the frame with a part of the screen.
 * drawPieces() then mirrors, culls, cuts and copies them. The piece builders ignore flips and
 * rotation, which are applied only in drawPieces().
 */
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

// SDL's software renderer crashes on destination rectangles past 16-bit pixel coordinates (a
// cover scaled up to open the screen, a widget parked far off screen). Pieces that show nothing
// are skipped, and a piece that reaches that far is cut to the drawing area, its picture cut to
// match (mirrored pieces lose the other side of their picture).
constexpr float kSafeCoordinate = 16384;

bool reachesTooFar(const SDL_FRect& d) {
    return d.x < -kSafeCoordinate || d.y < -kSafeCoordinate || d.x + d.w > kSafeCoordinate ||
           d.y + d.h > kSafeCoordinate;
}

bool outside(const SDL_FRect& d, const SDL_FRect& area) {
    return d.x >= area.x + area.w || d.y >= area.y + area.h || d.x + d.w <= area.x ||
           d.y + d.h <= area.y;
}

// Needs a piece of positive size that overlaps the area, which the earlier checks in drawPieces()
// ensure. For a piece at x = -20000, 40000 wide, showing 100 image pixels in an 800 wide area,
// 20000 goes on the left and 19200 on the right. At 0.0025 image pixels each that is 50 and 48,
// leaving 2 image pixels from 50, or from 48 when mirrored.
void cutToArea(Piece& piece, const SDL_FRect& area, bool flipX, bool flipY) {
    SDL_FRect& d = piece.dst;
    const float kx = piece.src.w / d.w, ky = piece.src.h / d.h;
    const float left = std::max(0.0f, area.x - d.x);
    const float right = std::max(0.0f, d.x + d.w - (area.x + area.w));
    const float top = std::max(0.0f, area.y - d.y);
    const float bottom = std::max(0.0f, d.y + d.h - (area.y + area.h));
    d = {d.x + left, d.y + top, d.w - left - right, d.h - top - bottom};
    const float srcLeft = (flipX ? right : left) * kx, srcRight = (flipX ? left : right) * kx;
    const float srcTop = (flipY ? bottom : top) * ky, srcBottom = (flipY ? top : bottom) * ky;
    piece.src = {piece.src.x + srcLeft, piece.src.y + srcTop, piece.src.w - srcLeft - srcRight,
                 piece.src.h - srcTop - srcBottom};
}

// Starts at 0, 0 whatever the viewport's own position, because SDL takes drawing coordinates
// relative to the viewport.
SDL_FRect drawingArea(SDL_Renderer* renderer) {
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    return {0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
}

void drawPieces(SDL_Renderer* renderer, const SpriteTexture& t, const SpriteFrame& frame,
                std::vector<Piece>& pieces, const SpritePlacement& p) {
    SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((p.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                          (p.flipY ? SDL_FLIP_VERTICAL : 0));
    bool plain = flip == SDL_FLIP_NONE && p.angle == 0;
    const SDL_FRect& r = p.rect;
    const SDL_FRect area = drawingArea(renderer);
    for (Piece& piece : pieces) {
        if (piece.dst.w <= 0 || piece.dst.h <= 0 || piece.src.w <= 0 || piece.src.h <= 0) continue;
        // Mirror the layout inside the rectangle, then each piece's picture.
        if (p.flipX) piece.dst.x = r.x + r.w - (piece.dst.x - r.x) - piece.dst.w;
        // In a rectangle at y = 100 that is 90 high, a piece 20 high at the top moves to 100 + 90
        // - 0 - 20 = 170, against the bottom. This changes the list itself, so it has to be
        // refilled before each draw.
        if (p.flipY) piece.dst.y = r.y + r.h - (piece.dst.y - r.y) - piece.dst.h;
        // A turned piece covers other pixels than its dst says, so it is neither skipped nor cut.
        // An empty viewport also turns the tests off.
        if (p.angle == 0 && area.w > 0 && area.h > 0) {
            if (outside(piece.dst, area)) continue;
            if (reachesTooFar(piece.dst)) cutToArea(piece, area, p.flipX, p.flipY);
        }
        // Converts frame pixels to texels of the cached picture and moves them to where it lies in
        // its texture. Rounding can bring a thin piece to nothing, 0.6 pixels at scale 0.5 for
        // example, so at least one texel is kept.
        SDL_Rect src{
            static_cast<int>(std::lround(t.source.x + piece.src.x * t.scale)),
            static_cast<int>(std::lround(t.source.y + piece.src.y * t.source.h / frame.height)),
            std::max(1, static_cast<int>(std::lround(piece.src.w * t.scale))),
            std::max(1, static_cast<int>(std::lround(piece.src.h * t.source.h / frame.height)))};
        if (plain) {
            SDL_RenderCopyF(renderer, t.texture, &src, &piece.dst);
        } else {
            // SDL wants the centre relative to the destination's corner. Working it out per piece
            // makes them turn about one common point and stay joined.
            SDL_FPoint center{p.pivot.x - piece.dst.x, p.pivot.y - piece.dst.y};
            SDL_RenderCopyExF(renderer, t.texture, &src, &piece.dst, p.angle, &center, flip);
        }
    }
}

// Splits a length into three parts whose ends keep their size unless they do not fit.
void splitAxis(float length, float startBorder, float endBorder, float out[3]) {
    float ends = startBorder + endBorder;
    // Borders of 20 and 40 in a length of 100 give 20, 40, 40. In a length of 30 they are halved
    // to 10 and 20, and the middle is 0.
    float k = ends > length && ends > 0 ? length / ends : 1;
    out[0] = startBorder * k;
    out[2] = endBorder * k;
    out[1] = std::max(0.0f, length - out[0] - out[2]);
}

// Makes nine pieces, row by row from the top. Corners are sized by imageScale and the middle parts
// take up the rest of the rectangle. Parts with no width or height are added too; drawPieces()
// skips them.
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
    // The small allowance keeps float error from adding an empty column: a ratio of 3.00005 gives
    // 3 columns, while 2.5 gives 3 with the last one half as wide.
    int cols = static_cast<int>(std::ceil(p.rect.w / tw - 1e-4f));
    int rows = static_cast<int>(std::ceil(p.rect.h / th - 1e-4f));
    // Multiplied as long so that large counts are less likely to overflow before the comparison.
    // Nothing is added to the list here, yet drawSprite() still returns true.
    if (static_cast<long>(cols) * rows > 4096) return;  // far too many to be meant
    float bottom = p.rect.y + p.rect.h;
    for (int row = 0; row < rows; ++row) {
        float h = std::min(th, p.rect.h - static_cast<float>(row) * th);
        float hf = h / th;
        for (int col = 0; col < cols; ++col) {
            float w = std::min(tw, p.rect.w - static_cast<float>(col) * tw);
            float wf = w / tw;
            // Rows grow upwards, so a cut tile loses its top: with a quarter of a 64 pixel frame
            // left, the source starts at 48 and is 16 high. A cut column loses its right side.
            out.push_back({{0, f.height * (1 - hf), f.width * wf, f.height * hf},
                           {p.rect.x + static_cast<float>(col) * tw,
                            bottom - static_cast<float>(row) * th - h, w, h}});
        }
    }
}

}  // namespace

// False means that the frame has no size or the cache gave no texture. True does not promise
// visible pixels, as pieces may all lie outside the view.
bool drawSprite(SDL_Renderer* renderer, SpriteTextureCache& cache, const SpriteFrame& frame,
                const SpritePlacement& placement, const SpriteStyle& style) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    float scale = 0;
    SpriteDrawMode mode = style.mode;
    // Must come before the scale is chosen, because a simple sprite takes it from the rectangle
    // and not from imageScale.
    if (mode == SpriteDrawMode::Sliced && !frame.border.any()) mode = SpriteDrawMode::Simple;
    if (mode == SpriteDrawMode::Simple)
        scale = std::max(placement.rect.w / frame.width, placement.rect.h / frame.height);
    else
        scale = std::max(placement.imageScale.x, placement.imageScale.y);
    SpriteTexture t = cache.get(frame, scale);
    if (!t.texture) return false;
    // Colour and alpha stay set on the texture after the draw, so each draw sets them anew, white
    // included.
    SDL_SetTextureColorMod(t.texture, colorByte(style.tint.r), colorByte(style.tint.g),
                           colorByte(style.tint.b));
    SDL_SetTextureAlphaMod(t.texture, colorByte(style.tint.a));
    // Kept per thread so that its memory is reused from one sprite to the next.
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
    // Used for borders and tiles; a simple sprite is stretched to the rectangle whatever this is.
    p.imageScale = {imageScale, imageScale};
    return drawSprite(renderer, cache, frame, p, style);
}

}  // namespace platform
