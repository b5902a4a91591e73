#pragma once
// An SVG document made to rasterize one part of its picture at an exact pixel size: the root
// element's viewBox becomes that part and its width and height the size (stretched to fill,
// so a picture drawn wider than tall is rasterized so, not scaled afterwards).
#include <SDL2/SDL_rect.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

// `nativeSize` is the picture's declared size (svgNativeSize); `part` is in those pixels from
// the top-left. Empty when the document has no root element to rewrite.
std::optional<std::string> svgPartDocument(std::string_view document, Vec2 nativeSize,
                                           const SDL_FRect& part, int width, int height);

}  // namespace platform
