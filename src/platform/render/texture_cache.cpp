#include "platform/render/texture_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/render/svg_raster.h"

namespace platform {

namespace {
constexpr float kStepsPerOctave = 8;
constexpr int kBitmapKey = 1 << 20;  // bitmaps have one texture whatever the scale
}  // namespace

SpriteTextureCache::~SpriteTextureCache() {
    clear();
}

void SpriteTextureCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

const std::string& SpriteTextureCache::bytes(const SpriteImage& image) {
    auto it = files_.find(image.file);
    if (it != files_.end()) return it->second;
    std::ifstream in(image.path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return files_.emplace(image.file, buffer.str()).first->second;
}

SDL_Texture* SpriteTextureCache::rasterize(const SpriteImage& image, float scale, Entry& made) {
    SDL_Surface* surface = nullptr;
    if (image.vector) {
        surface = rasterizeSvg(bytes(image), image.size, scale, kMaxTextureSize);
    } else {
        surface = IMG_Load(image.path.string().c_str());
    }
    if (!surface) {
        std::string problem = "cannot read sprite image '" + image.file + "': " + IMG_GetError();
        if (std::find(reported_.begin(), reported_.end(), problem) == reported_.end()) {
            reported_.push_back(problem);
            logLine(problem);
        }
        return nullptr;
    }
    made.scaleX = static_cast<float>(surface->w) / image.size.x;
    made.scaleY = static_cast<float>(surface->h) / image.size.y;
    made_.push_back({image.file, surface->w, surface->h});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

SpriteTextureCache::Entry* SpriteTextureCache::entry(const SpriteImage& image, float scale) {
    int step = kBitmapKey;
    float wanted = 1;
    if (image.vector) {
        // Never larger than the renderer can hold.
        float largest = std::max(image.size.x, image.size.y);
        scale = std::min(scale, static_cast<float>(kMaxTextureSize) / largest);
        scale = std::max(scale, 1.0f / largest);
        step = static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-4f));
        wanted = std::min(std::exp2(static_cast<float>(step) / kStepsPerOctave),
                          static_cast<float>(kMaxTextureSize) / largest);
    }
    auto key = std::make_pair(image.file, step);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        e.texture = rasterize(image, wanted, e);
        it = entries_.emplace(key, e).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

SpriteTexture SpriteTextureCache::get(const SpriteFrame& frame, float scale) {
    SpriteTexture t;
    if (!frame.image || !(scale > 0) || !std::isfinite(scale)) return t;
    Entry* e = entry(*frame.image, scale);
    if (!e->texture) return t;
    t.texture = e->texture;
    t.scale = e->scaleX;
    t.source = {frame.x * e->scaleX, frame.y * e->scaleY, frame.width * e->scaleX,
                frame.height * e->scaleY};
    return t;
}

SpriteTexture SpriteTextureCache::getForWidth(const SpriteFrame& frame, float pixelWidth) {
    return get(frame, frame.width > 0 ? pixelWidth / frame.width : 0);
}

void SpriteTextureCache::endFrame(std::int64_t frame, std::int64_t unusedFrames) {
    frame_ = frame;
    if (frame % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > unusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
