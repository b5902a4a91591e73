#pragma once
// Rasterizing an SVG's text at a scale, bounded: each side of the picture is 1..maxSide pixels
// whatever the scale asked for and whatever the document itself claims, so no drawing of any
// file can make a larger surface.
#include <string_view>

#include <SDL2/SDL.h>

#include "platform/core/math.h"

namespace platform {

struct RasterSize {
    int width = 1;
    int height = 1;
};

// The picture size for an image of `nativeSize` pixels drawn at `scale` picture pixels per
// image pixel: the scale is lowered until the longer side fits `maxSide`.
RasterSize svgRasterSize(Vec2 nativeSize, float scale, int maxSide);

// The picture of `text` at that size (null when SDL_image cannot read it; IMG_GetError says
// why). The caller frees the surface.
SDL_Surface* rasterizeSvg(std::string_view text, Vec2 nativeSize, float scale, int maxSide);

}  // namespace platform
