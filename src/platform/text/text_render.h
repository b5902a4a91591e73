#pragma once
// Draws a laid-out text into an SDL surface, glyph by glyph at each quad's current position
// and colour, so moved or recoloured characters show where and how they are now.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/text/text_layout.h"

namespace platform {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Blends the glyphs over the target ("over", straight alpha) with the layout's origin at
// `offset`; glyphs outside are clipped. The target needs 4 bytes per pixel with an alpha
// channel. False, with a message, for a failed layout or an unusable target.
bool renderText(const TextLayout& layout, SDL_Surface* target, Vec2 offset,
                std::string* error = nullptr);

// A new transparent RGBA32 surface the size of the layout's area (at least 1x1) with the text
// drawn in it. Null, with a message, when the layout failed.
SurfacePtr renderTextToSurface(const TextLayout& layout, std::string* error = nullptr);

}  // namespace platform
