#include "platform/render/texture_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/render/picture_cache.h"
#include "platform/render/svg_part.h"

namespace platform {

namespace {

constexpr float kStepsPerOctave = 8;
// Pixels a frame may spend on new pictures of frames already shown (sizes that settled);
// the rest waits for the next frame, drawn scaled meanwhile.
constexpr std::size_t kSettledPixelsPerFrame = std::size_t{1} << 20;
// The most pixels a bitmap is kept scaled to (a backdrop across a large screen fits).
constexpr std::size_t kLargestScaledBitmap = std::size_t{4} << 20;
constexpr std::size_t kWantedSizes = 16;   // sizes remembered per frame; more is a size in motion
constexpr std::int64_t kWantedFrames = 8;  // how long a size asked for once is remembered

// The surface as ARGB8888 (the renderers' own format), freeing the original.
SDL_Surface* toArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

std::uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

// The picture turned as `o` says (a new surface, the original freed), or the same one.
SDL_Surface* orient(SDL_Surface* src, SpriteOrientation o) {
    if (!src || o.bits() == 0) return src;
    int w = o.transpose ? src->h : src->w, h = o.transpose ? src->w : src->h;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        for (int y = 0; y < h; ++y) {
            std::uint32_t* to = row(out, y);
            int uy = o.flipY ? h - 1 - y : y;
            for (int x = 0; x < w; ++x) {
                int ux = o.flipX ? w - 1 - x : x;
                to[x] = o.transpose ? row(src, ux)[uy] : row(src, uy)[ux];
            }
        }
    }
    SDL_FreeSurface(src);
    return out;
}

bool fullyOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const std::uint32_t* r = row(s, y);
        for (int x = 0; x < s->w; ++x)
            if ((r[x] >> 24) != 255) return false;
    }
    return true;
}

// The surface at exactly w x h (nearly always already so), freeing the original.
SDL_Surface* exactSize(SDL_Surface* s, int w, int h) {
    if (!s || (s->w == w && s->h == h)) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(s, nullptr, out, nullptr);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

std::size_t SpriteTextureCache::FrameKeyHash::operator()(const FrameKey& k) const {
    std::size_t h = std::hash<const void*>()(k.image);
    for (float v : {k.x, k.y, k.width, k.height})
        h = h * 1000003u ^ std::hash<std::uint32_t>()(std::bit_cast<std::uint32_t>(v));
    return h;
}

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, int pageSize)
    : atlas_(renderer, pageSize),
      budget_(kSettledPixelsPerFrame),
      pictureFolder_(pictureCacheFolder()) {}

SpriteTextureCache::~SpriteTextureCache() {
    clear();
    // What this cache made is on disk once it is gone (the next run, or test, reads it).
    waitForCachedPictureWrites();
}

void SpriteTextureCache::clear() {
    for (auto& [key, state] : frames_)
        for (const Picture& p : state.pictures) atlas_.remove(p.slot);
    frames_.clear();
    for (auto& [key, p] : discs_) atlas_.remove(p.slot);
    discs_.clear();
}

std::size_t SpriteTextureCache::textureCount() const {
    std::size_t n = 0;
    for (const auto& [key, state] : frames_)
        for (const Picture& p : state.pictures) n += p.slot.page >= 0 ? 1 : 0;
    return n + discs_.size();
}

void SpriteTextureCache::report(const std::string& problem) {
    if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) return;
    reported_.push_back(problem);
    logLine(problem);
}

const std::string& SpriteTextureCache::bytes(const SpriteImage& image) {
    auto it = files_.find(image.file);
    if (it != files_.end()) return it->second;
    std::ifstream in(image.path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return files_.emplace(image.file, buffer.str()).first->second;
}

SDL_Surface* SpriteTextureCache::rasterize(const SpriteImage& image, const SpriteFrame& frame,
                                           int width, int height) {
    SDL_Surface* surface = nullptr;
    if (image.vector) {
        // Only the frame's part of the picture, at exactly the size asked for.
        const std::string& text = bytes(image);
        auto document = svgPartDocument(
            text, image.size, {frame.x, frame.y, frame.width, frame.height}, width, height);
        if (!document) {
            report("cannot read sprite image '" + image.file + "': it has no <svg> element");
            return nullptr;
        }
        // A picture an earlier run made of the same document at the same size is read back.
        PictureKey key = pictureKey(*document, width, height);
        surface = readCachedPicture(pictureFolder_, key);
        if (!surface) {
            SDL_RWops* rw =
                SDL_RWFromConstMem(document->data(), static_cast<int>(document->size()));
            surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
            if (rw) SDL_RWclose(rw);
            surface = exactSize(toArgb(surface), width, height);
            if (surface) writeCachedPictureSoon(pictureFolder_, key, *surface);
        }
    } else {
        surface = toArgb(IMG_Load(image.path.string().c_str()));
        if (surface) {
            // The frame's part of the bitmap, at its own size.
            SDL_Rect part{static_cast<int>(std::lround(frame.x)),
                          static_cast<int>(std::lround(frame.y)),
                          std::max(1, static_cast<int>(std::lround(frame.width))),
                          std::max(1, static_cast<int>(std::lround(frame.height)))};
            SDL_Surface* cut =
                SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (cut) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(surface, &part, cut, nullptr);
            }
            SDL_FreeSurface(surface);
            surface = cut;
        }
        // Scaled once to the size it is drawn at, so that every draw is a 1:1 copy (a bitmap
        // stretched across the screen on each draw cost most of a software frame).
        if (surface && (surface->w != width || surface->h != height)) {
            SDL_Surface* sized =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (sized && SDL_SoftStretchLinear(surface, nullptr, sized, nullptr) != 0) {
                SDL_FreeSurface(sized);
                sized = nullptr;
            }
            SDL_FreeSurface(surface);
            surface = sized;
        }
    }
    if (!surface) {
        report("cannot read sprite image '" + image.file + "': " + IMG_GetError());
        return nullptr;
    }
    made_.push_back({image.file, surface->w, surface->h});
    return surface;
}

bool SpriteTextureCache::pack(Picture& picture, SDL_Surface& surface) {
    for (int tries = 0; tries <= SpriteAtlas::kMaxSharedPages; ++tries) {
        if (auto slot = atlas_.add(surface)) {
            picture.slot = *slot;
            return true;
        }
        // Every page is full: empty the least used one that this frame has not drawn from.
        int page = atlas_.victim(frame_);
        if (page < 0) return false;
        for (auto& [key, state] : frames_)
            std::erase_if(state.pictures, [&](const Picture& p) {
                if (p.slot.page != page) return false;
                atlas_.remove(p.slot);
                return true;
            });
        std::erase_if(discs_, [&](const auto& entry) {
            if (entry.second.slot.page != page) return false;
            atlas_.remove(entry.second.slot);
            return true;
        });
        atlas_.clearPage(page);
    }
    return false;
}

SpriteTextureCache::Picture* SpriteTextureCache::make(FrameState& state, const SpriteFrame& frame,
                                                      int width, int height, SpriteOrientation o) {
    int w = o.transpose ? height : width, h = o.transpose ? width : height;
    SDL_Surface* surface = orient(rasterize(*frame.image, frame, w, h), o);
    Picture picture;
    picture.orientation = o.bits();
    if (surface) {
        picture.width = surface->w;
        picture.height = surface->h;
        picture.opaque = fullyOpaque(surface);
        bool packed = pack(picture, *surface);
        SDL_FreeSurface(surface);
        if (!packed) {
            report("no room for sprite pictures (" + frame.image->file + ")");
            return nullptr;
        }
    } else {
        // Drawn as nothing from now on, without trying again.
        picture.width = width;
        picture.height = height;
    }
    state.pictures.push_back(picture);
    return &state.pictures.back();
}

SpriteTextureCache::Picture* SpriteTextureCache::find(FrameState& state, int width, int height,
                                                      std::uint8_t orientation) {
    for (Picture& p : state.pictures)
        if (p.width == width && p.height == height && p.orientation == orientation) return &p;
    return nullptr;
}

SpriteTextureCache::Picture* SpriteTextureCache::closest(FrameState& state, int width, int height,
                                                         std::uint8_t orientation) {
    Picture* best = nullptr;
    float bestGap = 0;
    float want = std::log2(static_cast<float>(width) * static_cast<float>(height));
    for (Picture& p : state.pictures) {
        if (p.orientation != orientation || p.slot.page < 0) continue;
        float gap =
            std::fabs(std::log2(static_cast<float>(p.width) * static_cast<float>(p.height)) - want);
        if (!best || gap < bestGap) {
            best = &p;
            bestGap = gap;
        }
    }
    return best;
}

SpriteTexture SpriteTextureCache::use(Picture& picture, bool exact) {
    picture.lastUsed = frame_;
    SpriteTexture t;
    if (picture.slot.page < 0) return t;
    atlas_.markUsed(picture.slot.page, frame_);
    t.texture = atlas_.texture(picture.slot.page);
    t.source = picture.slot.rect;
    t.textureWidth = atlas_.width(picture.slot.page);
    t.textureHeight = atlas_.height(picture.slot.page);
    t.opaque = picture.opaque;
    t.exact = exact;
    return t;
}

SpriteTexture SpriteTextureCache::get(const SpriteFrame& frame, int width, int height,
                                      SpriteOrientation o) {
    if (!frame.image || !(frame.width > 0) || !(frame.height > 0) || width <= 0 || height <= 0)
        return {};
    FrameState& state = frames_[{frame.image.get(), frame.x, frame.y, frame.width, frame.height}];
    if (!state.image) state.image = frame.image;
    if (!frame.image->vector &&
        (width > kMaxTextureSize || height > kMaxTextureSize ||
         static_cast<std::size_t>(width) * static_cast<std::size_t>(height) >
             kLargestScaledBitmap)) {
        // A bitmap blown up past what a few pages hold (a small gradient stretched across a
        // zoomed view) is drawn scaled from its own pixels rather than kept at that size.
        int w =
            std::max(1, static_cast<int>(std::lround(o.transpose ? frame.height : frame.width)));
        int h =
            std::max(1, static_cast<int>(std::lround(o.transpose ? frame.width : frame.height)));
        Picture* p = find(state, w, h, o.bits());
        if (!p) p = make(state, frame, w, h, o);
        return p ? use(*p, false) : SpriteTexture{};
    }
    // Never larger than a texture can hold: then the largest picture that fits, scaled.
    bool fits = width <= kMaxTextureSize && height <= kMaxTextureSize;
    if (!fits) {
        float k = static_cast<float>(kMaxTextureSize) / static_cast<float>(std::max(width, height));
        width = std::clamp(static_cast<int>(static_cast<float>(width) * k), 1, kMaxTextureSize);
        height = std::clamp(static_cast<int>(static_cast<float>(height) * k), 1, kMaxTextureSize);
    }
    std::uint8_t bits = o.bits();
    if (Picture* p = find(state, width, height, bits)) return use(*p, fits);
    if (!frame.image->vector &&
        std::none_of(state.pictures.begin(), state.pictures.end(),
                     [&](const Picture& p) { return p.orientation == bits; })) {
        // A bitmap shows from its own pixels first; its picture at the drawn size is made from
        // the next frame on, so that scaling it never holds up the frame that loads it.
        int w =
            std::max(1, static_cast<int>(std::lround(o.transpose ? frame.height : frame.width)));
        int h =
            std::max(1, static_cast<int>(std::lround(o.transpose ? frame.width : frame.height)));
        Picture* p = make(state, frame, w, h, o);
        if (state.wanted.size() < kWantedSizes)
            state.wanted.push_back({width, height, bits, frame_});
        return p ? use(*p, w == width && h == height && fits) : SpriteTexture{};
    }

    bool first = std::none_of(state.pictures.begin(), state.pictures.end(),
                              [&](const Picture& p) { return p.orientation == bits; });
    auto wanted = std::find_if(state.wanted.begin(), state.wanted.end(), [&](const Wanted& w) {
        return w.width == width && w.height == height && w.orientation == bits;
    });
    // Asked for in an earlier frame too: a size that comes back is one that holds still (or
    // swaps with a neighbour as a sprite moves), not one in motion.
    bool settled = wanted != state.wanted.end() && wanted->lastAsked < frame_;
    std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A settled picture larger than a whole frame's budget (a backdrop across the screen) is
    // made in a frame of its own, or it would be drawn scaled for good.
    bool affordable = area <= budget_ || budget_ == kSettledPixelsPerFrame;
    if (first || (settled && affordable)) {
        if (!first) budget_ -= std::min(area, budget_);
        if (wanted != state.wanted.end()) state.wanted.erase(wanted);
        Picture* p = make(state, frame, width, height, o);
        return p ? use(*p, fits) : SpriteTexture{};
    }
    if (wanted != state.wanted.end()) {
        wanted->lastAsked = frame_;
    } else if (state.wanted.size() < kWantedSizes) {
        state.wanted.push_back({width, height, bits, frame_});
    }

    // A size in motion.
    if (state.lastMiss != frame_) {
        state.changing = state.lastMiss == frame_ - 1;
        state.lastMiss = frame_;
    }
    if (!state.changing)
        if (Picture* p = closest(state, width, height, bits)) return use(*p, false);
    float fw = o.transpose ? frame.height : frame.width;
    float fh = o.transpose ? frame.width : frame.height;
    float scale = std::max(static_cast<float>(width) / fw, static_cast<float>(height) / fh);
    float step = std::exp2(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-4f) / kStepsPerOctave);
    int sw = std::clamp(static_cast<int>(std::ceil(fw * step - 1e-3f)), 1, kMaxTextureSize);
    int sh = std::clamp(static_cast<int>(std::ceil(fh * step - 1e-3f)), 1, kMaxTextureSize);
    bool exact = fits && sw == width && sh == height;
    if (Picture* p = find(state, sw, sh, bits)) return use(*p, exact);
    Picture* p = make(state, frame, sw, sh, o);
    return p ? use(*p, exact) : SpriteTexture{};
}

SpriteTexture SpriteTextureCache::softDisc(int diameter, float core) {
    if (diameter <= 0) return {};
    diameter = std::min(diameter, kMaxTextureSize);
    int step = static_cast<int>(std::lround(clamp01(core) * 8));
    auto it = discs_.find(step << 16 | diameter);
    if (it != discs_.end()) return use(it->second, true);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    // Each pixel's share of the disc, from a few samples across it.
    float k = static_cast<float>(step) / 8, half = static_cast<float>(diameter) / 2;
    int samples = diameter <= 16 ? 4 : 1;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            float sum = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    float dx = (static_cast<float>(x) +
                                (static_cast<float>(sx) + 0.5f) / static_cast<float>(samples)) /
                                   half -
                               1;
                    float dy = (static_cast<float>(y) +
                                (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples)) /
                                   half -
                               1;
                    float d = std::sqrt(dx * dx + dy * dy);
                    float t = k >= 1 ? (d <= 1 ? 1.0f : 0.0f) : clamp01((1 - d) / (1 - k));
                    sum += t * t * (3 - 2 * t);
                }
            float v = sum / static_cast<float>(samples * samples);
            row(s, y)[x] = static_cast<std::uint32_t>(v * 255 + 0.5f) << 24 | 0x00FFFFFFu;
        }
    Picture picture;
    picture.width = picture.height = diameter;
    bool packed = pack(picture, *s);
    SDL_FreeSurface(s);
    if (!packed) return {};
    return use(discs_.emplace(step << 16 | diameter, picture).first->second, true);
}

void SpriteTextureCache::endFrame(std::int64_t frame, std::int64_t unusedFrames) {
    frame_ = frame;
    budget_ = kSettledPixelsPerFrame;
    for (auto& [key, state] : frames_)
        if (!state.wanted.empty())
            std::erase_if(state.wanted,
                          [&](const Wanted& w) { return w.lastAsked < frame - kWantedFrames; });
    if (frame % 60 != 0) return;
    for (auto it = frames_.begin(); it != frames_.end();) {
        std::erase_if(it->second.pictures, [&](const Picture& p) {
            if (frame - p.lastUsed <= unusedFrames) return false;
            atlas_.remove(p.slot);
            return true;
        });
        if (it->second.pictures.empty() && it->second.wanted.empty())
            it = frames_.erase(it);
        else
            ++it;
    }
    std::erase_if(discs_, [&](const auto& entry) {
        if (frame - entry.second.lastUsed <= unusedFrames) return false;
        atlas_.remove(entry.second.slot);
        return true;
    });
}

}  // namespace platform
