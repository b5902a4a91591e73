/*
 * Turns a finished layout into pixels by blending in software. renderTextToSurface makes a cleared
 * surface and hands it to renderText, which checks the layout and the target, locks the target,
 * and then renders, blends and frees one glyph bitmap at a time. Nothing is cached, so a repeated
 * draw renders its bitmaps again. Problems found before drawing end the call with a message, while
 * a glyph that gives no bitmap is skipped and the rest still draw.
 */
#include "platform/text/text_render.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Adding 0.5 before the cast rounds to nearest, so 0.5 gives 128. The clamp keeps the top at
// 255.5, which still fits a byte as 255.
Uint8 toByte(float v) {
    return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f);
}

// Reads and writes 8-bit channels straight through the format's shifts; every 32-bit format
// with alpha that SDL makes has them.
struct Channels {
    explicit Channels(const SDL_PixelFormat* f)
        : r(f->Rshift), g(f->Gshift), b(f->Bshift), a(f->Ashift) {}
    // The cast drops the channels above the wanted one, so no mask is needed.
    Uint8 get(Uint32 p, int shift) const { return static_cast<Uint8>(p >> shift); }
    Uint32 put(Uint8 rv, Uint8 gv, Uint8 bv, Uint8 av) const {
        return Uint32(rv) << r | Uint32(gv) << g | Uint32(bv) << b | Uint32(av) << a;
    }
    int r, g, b, a;
};

// A loss of 0 means the channel keeps all 8 bits, which the shifts in Channels rely on.
bool hasByteChannels(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Amask != 0 && f->Rloss == 0 && f->Gloss == 0 &&
           f->Bloss == 0 && f->Aloss == 0;
}

// Straight-alpha "over" of one glyph bitmap (white, coverage in alpha) tinted by `color`.
void blendGlyph(SDL_Surface* glyph, SDL_Surface* target, int left, int top, const Color& color) {
    Channels gc(glyph->format), tc(target->format);
    float alpha = clamp01(color.a);
    // Clips to the target. With left = -3 the loop starts at x = 0 and reads glyph column 3; a
    // glyph wholly outside leaves an empty range.
    int x0 = std::max(left, 0), y0 = std::max(top, 0);
    int x1 = std::min(left + glyph->w, target->w), y1 = std::min(top + glyph->h, target->h);
    for (int y = y0; y < y1; ++y) {
        // Rows are stepped by pitch in bytes, because a surface may pad its rows beyond the width.
        auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyph->pixels) +
                                                    (y - top) * glyph->pitch);
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = x0; x < x1; ++x) {
            Uint8 coverage = gc.get(src[x - left], gc.a);
            if (coverage == 0) continue;
            float sa = coverage / 255.0f * alpha;
            Uint32 p = dst[x];
            float d = tc.get(p, tc.a) / 255.0f;
            float outA = sa + d * (1 - sa);
            // Both alphas are 0 here, and mix divides by outA.
            if (outA <= 0) continue;
            // Dividing by outA keeps the colour unmultiplied: white at half alpha over an empty
            // pixel gives outA 0.5 and (1 * 0.5 + 0) / 0.5 = 1, stored as 255 with alpha 128.
            auto mix = [&](float s, int shift) {
                return (s * sa + tc.get(p, shift) / 255.0f * d * (1 - sa)) / outA;
            };
            dst[x] = tc.put(toByte(mix(color.r, tc.r)), toByte(mix(color.g, tc.g)),
                            toByte(mix(color.b, tc.b)), toByte(outA));
        }
    }
}

}  // namespace

bool renderText(const TextLayout& layout, SDL_Surface* target, Vec2 offset, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (!layout.ok()) return fail("cannot draw a text that failed to lay out: " + layout.error);
    if (!target) return fail("no surface to draw the text into");
    if (!hasByteChannels(target->format))
        return fail(std::string("text needs a 32-bit surface with 8-bit alpha, not ") +
                    SDL_GetPixelFormatName(target->format->format));
    // Comes after the checks that can return, so a locked target reaches the unlock at the end;
    // the loop below only skips glyphs.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return fail(std::string("cannot lock the text surface: ") + SDL_GetError());
    for (const GlyphQuad& quad : layout.quads) {
        if (!quad.font) continue;
        // Rendered in white so that the tint comes from the quad's colour alone.
        SDL_Surface* glyph =
            TTF_RenderGlyph32_Blended(quad.font, quad.codePoint, SDL_Color{255, 255, 255, 255});
        if (!glyph) continue;  // nothing to draw for this one (an empty bitmap)
        if (hasByteChannels(glyph->format) && SDL_LockSurface(glyph) == 0) {
            // Rounded once, after the sum: 10.4 + 0.3 lands on pixel 11, where rounding the parts
            // would give 10.
            Vec2 at = offset + quad.position + quad.bitmapOffset;
            blendGlyph(glyph, target, static_cast<int>(std::lround(at.x)),
                       static_cast<int>(std::lround(at.y)), quad.color);
            SDL_UnlockSurface(glyph);
        }
        SDL_FreeSurface(glyph);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

SurfacePtr renderTextToSurface(const TextLayout& layout, std::string* error) {
    if (!layout.ok()) {
        if (error) *error = "cannot draw a text that failed to lay out: " + layout.error;
        return nullptr;
    }
    // Rounded up so a fractional area keeps its last column: 100.2 makes a surface 101 wide.
    int w = std::max(1, static_cast<int>(std::ceil(layout.area.x)));
    int h = std::max(1, static_cast<int>(std::ceil(layout.area.y)));
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        if (error) *error = std::string("cannot make a text surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    // On failure the SurfacePtr frees the half-made surface.
    if (!renderText(layout, surface.get(), {0, 0}, error)) return nullptr;
    return surface;
}

}  // namespace platform
