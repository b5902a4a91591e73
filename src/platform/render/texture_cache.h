#pragma once
// Pictures of sprite frames for one renderer, rasterized at the exact pixel size they are
// drawn at and packed into atlas pages (SpriteAtlas), so that they are drawn 1:1.
//
// A frame asked for at a size it has no picture of is rasterized at once when the frame has
// no picture yet, or when the same size was asked for in another of the last few frames (the
// size holds still: a zoom that settled, a new scale). A size that changes from one frame to the
// next (a camera zooming, a particle growing) is drawn scaled meanwhile: on the first frame of the
// change from the closest picture there is, after that from a picture of the frame's size
// rounded up to a step of 2^(1/8), as each such step is rasterized once. Flips and Tiled's
// diagonal flip are part of the picture, so every copy is a plain one. Pictures unused for
// 600 frames are dropped. Bitmaps load once at their own size and are drawn scaled. SVG
// pictures made once are kept on disk for later runs (picture_cache.h); one read back counts
// among the rasterizations as one made.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"

namespace platform {

// How a picture is turned: Tiled's diagonal flip (the axes swapped) first, then the mirrors.
struct SpriteOrientation {
    bool flipX = false;
    bool flipY = false;
    bool transpose = false;
    std::uint8_t bits() const {
        return static_cast<std::uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0) | (transpose ? 4 : 0));
    }
};

struct SpriteTexture {
    SDL_Texture* texture = nullptr;  // null when the frame cannot be drawn
    SDL_Rect source{};               // the picture inside the texture, in texels
    int textureWidth = 0;
    int textureHeight = 0;
    bool opaque = false;  // every pixel fully opaque: it may be drawn without blending
    bool exact = false;   // the size asked for: a 1:1 copy
};

struct Rasterization {
    std::string file;
    int width = 0;
    int height = 0;
};

class SpriteTextureCache {
  public:
    explicit SpriteTextureCache(SDL_Renderer* renderer, int pageSize = SpriteAtlas::kPageSize);
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // The frame as a picture `width` x `height` pixels in `orientation` (the size on the
    // screen, after the turn).
    SpriteTexture get(const SpriteFrame& frame, int width, int height,
                      SpriteOrientation orientation = {});

    // A white disc `diameter` pixels across whose alpha fades from the middle (particles
    // without a sprite); `core` is the part of the radius at full strength, 0..1.
    SpriteTexture softDisc(int diameter, float core);

    // Every rasterization (and bitmap load) so far, oldest first.
    const std::vector<Rasterization>& rasterizations() const { return made_; }
    int rasterizationCount() const { return static_cast<int>(made_.size()); }
    std::size_t textureCount() const;  // pictures held
    const SpriteAtlas& atlas() const { return atlas_; }

    // Drops pictures not used for `unusedFrames` frames; call once per frame.
    void endFrame(std::int64_t frame, std::int64_t unusedFrames = 600);
    void clear();

    static constexpr int kMaxTextureSize = 4094;  // a side of a picture; 4096 with its border

  private:
    struct FrameKey {
        const SpriteImage* image;
        float x, y, width, height;
        bool operator==(const FrameKey&) const = default;
    };
    struct FrameKeyHash {
        std::size_t operator()(const FrameKey& k) const;
    };
    struct Picture {
        int width = 0;
        int height = 0;
        std::uint8_t orientation = 0;
        AtlasSlot slot;
        bool opaque = false;
        std::int64_t lastUsed = 0;
    };
    struct Wanted {  // a size asked for without a picture
        int width = 0;
        int height = 0;
        std::uint8_t orientation = 0;
        std::int64_t lastAsked = 0;
    };
    struct FrameState {
        std::shared_ptr<const SpriteImage> image;  // keeps the key's image alive
        std::vector<Picture> pictures;
        std::vector<Wanted> wanted;
        std::int64_t lastMiss = -2;
        bool changing = false;  // its size was missed in the frame before too
    };

    Picture* find(FrameState& state, int width, int height, std::uint8_t orientation);
    Picture* closest(FrameState& state, int width, int height, std::uint8_t orientation);
    // Rasterizes the frame at that size and packs it; null when it cannot be drawn.
    Picture* make(FrameState& state, const SpriteFrame& frame, int width, int height,
                  SpriteOrientation o);
    SDL_Surface* rasterize(const SpriteImage& image, const SpriteFrame& frame, int width,
                           int height);
    SpriteTexture use(Picture& picture, bool exact);
    bool pack(Picture& picture, SDL_Surface& surface);
    const std::string& bytes(const SpriteImage& image);
    void report(const std::string& problem);

    SpriteAtlas atlas_;
    std::unordered_map<FrameKey, FrameState, FrameKeyHash> frames_;
    std::unordered_map<std::string, std::string> files_;  // SVG text, read once
    std::unordered_map<int, Picture> discs_;              // by core step and diameter
    std::vector<Rasterization> made_;
    std::int64_t frame_ = 0;
    std::size_t budget_ = 0;  // pixels left this frame for pictures of frames already shown
    std::vector<std::string> reported_;
    std::filesystem::path pictureFolder_;  // pictures kept between runs (picture_cache.h)
};

}  // namespace platform
