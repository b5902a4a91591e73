#include "platform/render/svg_raster.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int side(float pixels, int maxSide) {
    // A hair below a whole number is that number (the scale steps are powers of 2^(1/8)).
    float whole = std::ceil(pixels - 0.001f);
    if (!(whole >= 1)) return 1;
    return whole >= static_cast<float>(maxSide) ? maxSide : static_cast<int>(whole);
}

}  // namespace

RasterSize svgRasterSize(Vec2 nativeSize, float scale, int maxSide) {
    maxSide = std::max(1, maxSide);
    float largest = std::max(nativeSize.x, nativeSize.y);
    if (!(largest > 0) || !std::isfinite(largest)) return {1, 1};
    if (!(scale > 0)) scale = 1;  // an endless scale is the largest picture, below
    scale = std::min(scale, static_cast<float>(maxSide) / largest);
    return {side(nativeSize.x * scale, maxSide), side(nativeSize.y * scale, maxSide)};
}

SDL_Surface* rasterizeSvg(std::string_view text, Vec2 nativeSize, float scale, int maxSide) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        SDL_SetError("the SVG is too long");
        return nullptr;
    }
    RasterSize size = svgRasterSize(nativeSize, scale, maxSide);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    // Both sides are given, so the picture has this size whatever the document claims.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.width, size.height);
    SDL_RWclose(rw);
    return surface;
}

}  // namespace platform
