#pragma once
// A sprite sheet: a JSON file naming frames, each a rectangle of the sheet's image or an image
// file of its own, with pixels per unit, pivots and 9-slice borders.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/sprite.h"

namespace platform {

class Content;

struct SpriteSheet {
    std::string file;
    std::map<std::string, std::shared_ptr<const SpriteFrame>, std::less<>> frames;
};

// The image file's native size, read once through the content cache.
std::shared_ptr<const SpriteImage> loadSpriteImage(Content& content, const std::string& file,
                                                   const ContentLocation& where);

// Parses a sheet document; throws ContentError naming the file, frame and key.
std::shared_ptr<const SpriteSheet> parseSpriteSheet(Content& content, const nlohmann::json& doc,
                                                    const std::string& file);

}  // namespace platform
