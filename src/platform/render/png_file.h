#pragma once
// Saving a picture as a PNG file (screenshots). The picture is encoded in memory first and
// then written with every write, the flush and the close checked, so that a full disk or a
// failing device is an error rather than an empty or cut-off file.
#include <SDL2/SDL_surface.h>

#include <string>

namespace platform {

// Returns false and sets `error` (naming the file and the cause) when the file is not saved.
bool savePng(SDL_Surface* picture, const std::string& path, std::string& error);

}  // namespace platform
