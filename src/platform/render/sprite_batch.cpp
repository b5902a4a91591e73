#include "platform/render/sprite_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture_cache.h"

namespace platform {

namespace {
thread_local std::vector<SpriteCopy>* recording = nullptr;

bool powerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}
}  // namespace

void SpriteBatch::recordInto(std::vector<SpriteCopy>* sink) {
    recording = sink;
}

SpriteBatch::SpriteBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SpriteBatch::~SpriteBatch() {
    flush();
}

bool SpriteBatch::cutToView(Quad& q) const {
    // A copy far larger than any texture is cut, along whole texels, to the part the view shows,
    // so that no renderer works on (the software one: allocates) a rectangle of that size. The
    // destination follows from the texels kept, so what is seen is drawn as without the cut.
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    // The view's corners in the copy's unturned frame (turned back about the pivot), with a
    // pixel to spare for filtering at the edges.
    double radians = -static_cast<double>(q.angle) * M_PI / 180.0;
    double c = std::cos(radians), s = std::sin(radians);
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    for (int corner = 0; corner < 4; ++corner) {
        double x = (corner & 1 ? view.w : 0) - static_cast<double>(q.pivot.x);
        double y = (corner & 2 ? view.h : 0) - static_cast<double>(q.pivot.y);
        double rx = q.pivot.x + x * c - y * s, ry = q.pivot.y + x * s + y * c;
        box[0] = std::min(box[0], rx - 1);
        box[1] = std::min(box[1], ry - 1);
        box[2] = std::max(box[2], rx + 1);
        box[3] = std::max(box[3], ry + 1);
    }
    auto cutAxis = [](float& start, float& length, float& texStart, float& texLength,
                      double seenFrom, double seenTo) {
        double from = std::max(0.0, (seenFrom - start) / length);
        double to = std::min(1.0, (seenTo - start) / length);
        if (!(from < to)) return false;
        double texels = texLength;
        double first = std::floor(from * texels), last = std::ceil(to * texels);
        double u0 = first / texels, u1 = last / texels;
        texStart += static_cast<float>(first);
        texLength = static_cast<float>(std::max(1.0, last - first));
        double newStart = start + u0 * length;
        length = static_cast<float>((u1 - u0) * length);
        start = static_cast<float>(newStart);
        return true;
    };
    return cutAxis(q.dest.x, q.dest.w, q.source.x, q.source.w, box[0], box[2]) &&
           cutAxis(q.dest.y, q.dest.h, q.source.y, q.source.h, box[1], box[3]);
}

void SpriteBatch::add(const SpriteTexture& t, const Quad& quad) {
    if (!t.texture) return;
    bool solid = t.opaque && quad.tint.a == 255;
    add(t.texture, t.textureWidth, t.textureHeight,
        solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, quad);
}

void SpriteBatch::add(SDL_Texture* texture, int width, int height, const Quad& quad) {
    add(texture, width, height, SDL_BLENDMODE_BLEND, quad);
}

void SpriteBatch::add(SDL_Texture* texture, int width, int height, SDL_BlendMode blend,
                      const Quad& quad) {
    if (!texture || width <= 0 || height <= 0 || quad.dest.w <= 0 || quad.dest.h <= 0) return;
    Quad q = quad;
    constexpr float kLargest = SpriteTextureCache::kMaxTextureSize;
    if ((q.dest.w > kLargest || q.dest.h > kLargest) && !cutToView(q)) return;
    if (texture != texture_ || blend != blend_) {
        flush();
        texture_ = texture;
        blend_ = blend;
    }
    ++quads_;
    if (recording) recording->push_back({texture, width, height, blend, q});
    if (q.angle != 0 && software_) {
        // The software renderer's triangles are not smoothed; its turned copy is.
        flush();
        drawTurned(texture, blend, q);
        return;
    }
    // The software renderer copies whole texels, cut from the texture coordinates times the
    // texture's size: exact for a power-of-two side, and for any other side (a picture's own
    // texture there) when the coordinates aim a quarter texel in.
    float bx = software_ && !powerOfTwo(width) ? 0.25f : 0;
    float by = software_ && !powerOfTwo(height) ? 0.25f : 0;
    float u0 = (q.source.x + bx) / static_cast<float>(width);
    float v0 = (q.source.y + by) / static_cast<float>(height);
    float u1 = (q.source.x + q.source.w + bx) / static_cast<float>(width);
    float v1 = (q.source.y + q.source.h + by) / static_cast<float>(height);
    SDL_FPoint corners[4] = {{q.dest.x, q.dest.y},
                             {q.dest.x + q.dest.w, q.dest.y},
                             {q.dest.x + q.dest.w, q.dest.y + q.dest.h},
                             {q.dest.x, q.dest.y + q.dest.h}};
    if (q.angle != 0) {
        float a = q.angle * static_cast<float>(M_PI) / 180.0f;
        float c = std::cos(a), s = std::sin(a);
        for (SDL_FPoint& p : corners) {
            float dx = p.x - q.pivot.x, dy = p.y - q.pivot.y;
            p = {q.pivot.x + dx * c - dy * s, q.pivot.y + dx * s + dy * c};
        }
    }
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({corners[0], q.tint, {u0, v0}});
    vertices_.push_back({corners[1], q.tint, {u1, v0}});
    vertices_.push_back({corners[2], q.tint, {u1, v1}});
    vertices_.push_back({corners[3], q.tint, {u0, v1}});
    // This order of the two triangles is the one the software renderer copies as a rectangle.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SpriteBatch::drawTurned(SDL_Texture* texture, SDL_BlendMode blend, const Quad& q) {
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, q.tint.r, q.tint.g, q.tint.b);
    SDL_SetTextureAlphaMod(texture, q.tint.a);
    SDL_Rect src{
        static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
        static_cast<int>(std::lround(q.source.w)), static_cast<int>(std::lround(q.source.h))};
    SDL_FPoint center{q.pivot.x - q.dest.x, q.pivot.y - q.dest.y};
    SDL_RenderCopyExF(renderer_, texture, &src, &q.dest, q.angle, &center, SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++geometryCalls_;
}

void SpriteBatch::flush() {
    if (indices_.empty()) return;
    SDL_SetTextureBlendMode(texture_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++geometryCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
