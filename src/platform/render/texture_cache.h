#pragma once
// Textures of sprite images for one renderer. An SVG is rasterized at the size it is drawn:
// the scale (screen pixels per image pixel) is rounded up to a step of 2^(1/8), and each
// (file, step) is rasterized once and kept while it is used. Bitmaps load once at their size.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/sprite.h"

namespace platform {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;  // null when the image cannot be drawn
    SDL_FRect source{};              // the frame inside the texture, in texture pixels
    float scale = 1;                 // texture pixels per image pixel
};

struct Rasterization {
    std::string file;
    int width = 0;
    int height = 0;
};

class SpriteTextureCache {
  public:
    explicit SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // The frame as a texture fit to be drawn at `scale` screen pixels per image pixel.
    SpriteTexture get(const SpriteFrame& frame, float scale);
    // The frame fit to be drawn `pixelWidth` screen pixels wide (the height follows).
    SpriteTexture getForWidth(const SpriteFrame& frame, float pixelWidth);

    // Every rasterization (and bitmap load) so far, oldest first.
    const std::vector<Rasterization>& rasterizations() const { return made_; }
    int rasterizationCount() const { return static_cast<int>(made_.size()); }
    std::size_t textureCount() const { return entries_.size(); }

    // Drops textures not used for `unusedFrames` frames; call once per frame.
    void endFrame(std::int64_t frame, std::int64_t unusedFrames = 600);
    void clear();

    static constexpr int kMaxTextureSize = 4096;

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        float scaleX = 1;  // texture pixels per image pixel
        float scaleY = 1;
        std::int64_t lastUsed = 0;
    };
    Entry* entry(const SpriteImage& image, float scale);
    SDL_Texture* rasterize(const SpriteImage& image, float scale, Entry& made);
    const std::string& bytes(const SpriteImage& image);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, Entry> entries_;
    std::map<std::string, std::string> files_;  // SVG text, read once
    std::vector<Rasterization> made_;
    std::int64_t frame_ = 0;
    std::vector<std::string> reported_;
};

}  // namespace platform
