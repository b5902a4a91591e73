#include "platform/render/light_map.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/drawn_pose.h"
#include "platform/render/light.h"
#include "platform/render/light_blend.h"
#include "platform/render/sprite_draw.h"

namespace platform {

namespace {
constexpr int kMapDivisor = 4;  // the map is smooth, so a quarter of the resolution looks the same
constexpr float kMaxGlow = 0.3f;  // how far a light may tint what it shines on
}  // namespace

LightMap::~LightMap() {
    if (map_) SDL_DestroyTexture(map_);
}

bool LightMap::ambient(const std::vector<Light2D*>& lights, Color& out) {
    bool any = false;
    out = {0, 0, 0, 1};
    for (const Light2D* l : lights) {
        if (!l->isGlobal() || !l->isActiveAndEnabled()) continue;
        any = true;
        float k = std::max(0.0f, l->intensity);
        out = {out.r + l->color.r * k, out.g + l->color.g * k, out.b + l->color.b * k, 1};
    }
    return any;
}

bool LightMap::prepareMap(int width, int height) {
    std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    light_.resize(n);
    glow_.resize(4 * n);
    pixels_.resize(n);
    packed_.resize(kLightLanes * n);
    if (map_ && width == mapWidth_ && height == mapHeight_) return true;
    if (map_) SDL_DestroyTexture(map_);
    map_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             width, height);
    mapWidth_ = width;
    mapHeight_ = height;
    if (!map_) return false;
    SDL_SetTextureBlendMode(map_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(map_, SDL_ScaleModeLinear);
    return true;
}

void LightMap::addLight(const CameraView& view, const Light2D& l) {
    Vec2 c = view.worldToScreen(drawnPosition(l.entity()));
    float cx = (c.x - view.pixels.x) / kMapDivisor, cy = (c.y - view.pixels.y) / kMapDivisor;
    float r = l.outerRadius * view.pixelsPerUnit() / kMapDivisor;
    if (r <= 0) return;
    int x0 = std::max(0, static_cast<int>(std::floor(cx - r))),
        x1 = std::min(mapWidth_ - 1, static_cast<int>(cx + r));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - r))),
        y1 = std::min(mapHeight_ - 1, static_cast<int>(cy + r));
    float core = clamp01(l.innerRadius / l.outerRadius);
    float span = std::max(1e-3f, 1 - core);
    float glowScale = 0.35f * std::min(l.intensity, 2.0f);
    for (int y = y0; y <= y1; ++y) {
        float dy = (static_cast<float>(y) + 0.5f - cy) / r;
        for (int x = x0; x <= x1; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - cx) / r;
            float d2 = dx * dx + dy * dy;
            if (d2 >= 1) continue;
            float t = clamp01((1 - std::sqrt(d2)) / span);
            float f = t * t * (3 - 2 * t);
            std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(mapWidth_) +
                            static_cast<std::size_t>(x);
            light_[i] += l.intensity * f;
            float w = glowScale * f * f * f;
            float* g = &glow_[4 * i];
            g[0] += w;
            g[1] += l.color.r * w;
            g[2] += l.color.g * w;
            g[3] += l.color.b * w;
        }
    }
}

void LightMap::blendInto(SDL_Surface* frame, const SDL_FRect& area) {
    int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
    int x1 = std::min(frame->w, static_cast<int>(area.x + area.w + 0.5f));
    int y1 = std::min(frame->h, static_cast<int>(area.y + area.h + 0.5f));
    if (x1 <= x0 || y1 <= y0 || frame->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_LockSurface(frame) != 0)
        return;
    std::size_t width = static_cast<std::size_t>(x1 - x0);
    // Where each column of the frame falls between two columns of the map, in 1/256 steps.
    columns_.resize(width);
    for (int x = x0; x < x1; ++x) {
        float f = (static_cast<float>(x - x0) + 0.5f) / kMapDivisor - 0.5f;
        int j = std::clamp(static_cast<int>(std::floor(f)), 0, mapWidth_ - 1);
        int t = std::clamp(static_cast<int>((f - static_cast<float>(j)) * 256), 0, 256);
        if (j + 1 >= mapWidth_) t = 0;
        columns_[static_cast<std::size_t>(x - x0)] = {j, t};
    }
    // A row of the map spread over the frame's columns; two are kept, the rows a frame row
    // falls between, so each is spread once.
    std::size_t lanes = width * kLightLanes;
    for (auto& r : spread_) r.resize(lanes);
    int spreadRow[2] = {-1, -1};
    auto spread = [&](int mapRow) -> const std::uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (spreadRow[k] == mapRow) return spread_[k].data();
        // Replace the row above the other one.
        int k = spreadRow[0] < spreadRow[1] ? 0 : 1;
        spreadRow[k] = mapRow;
        const std::uint16_t* m = &packed_[kLightLanes * static_cast<std::size_t>(mapRow) *
                                          static_cast<std::size_t>(mapWidth_)];
        std::uint16_t* out = spread_[static_cast<std::size_t>(k)].data();
        for (std::size_t x = 0; x < width; ++x) {
            auto [j, t] = columns_[x];
            const std::uint16_t* p = m + kLightLanes * static_cast<std::size_t>(j);
            mixLight(p, t ? p + kLightLanes : p, t, out + kLightLanes * x, kLightLanes);
        }
        return out;
    };
    for (int y = y0; y < y1; ++y) {
        // This row of the map, between two of its rows.
        float f = (static_cast<float>(y - y0) + 0.5f) / kMapDivisor - 0.5f;
        int i = std::clamp(static_cast<int>(std::floor(f)), 0, mapHeight_ - 1);
        int t = std::clamp(static_cast<int>((f - static_cast<float>(i)) * 256), 0, 256);
        int i2 = std::min(i + 1, mapHeight_ - 1);
        const std::uint16_t* a = spread(i);
        const std::uint16_t* b = i2 == i ? a : spread(i2);
        auto* px = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                    y * frame->pitch);
        blendLight(px + x0, a, b, i2 == i ? 0 : t, width);
    }
    SDL_UnlockSurface(frame);
}

bool LightMap::apply(const CameraView& view, const std::vector<Light2D*>& lights,
                     SDL_Surface* frame) {
    Color amb;
    if (!ambient(lights, amb)) return false;
    int w = std::max(1, static_cast<int>(std::ceil(view.pixels.w / kMapDivisor)));
    int h = std::max(1, static_cast<int>(std::ceil(view.pixels.h / kMapDivisor)));
    if (!prepareMap(w, h)) return false;
    float base = clamp01(std::max({amb.r, amb.g, amb.b}));
    // Only the hue of the ambient tints the dark; its strength is the darkening.
    float low = std::min({amb.r, amb.g, amb.b});
    Color tint{clamp01(amb.r - low), clamp01(amb.g - low), clamp01(amb.b - low), 1};
    std::fill(light_.begin(), light_.end(), base);
    std::fill(glow_.begin(), glow_.end(), 0.0f);
    for (const Light2D* l : lights)
        if (!l->isGlobal() && l->isActiveAndEnabled() && l->intensity > 0 && l->outerRadius > 0)
            addLight(view, *l);
    // Each map pixel becomes a colour C over the frame with coverage A:
    // frame * (1 - A) + C * A = frame * brightness * (1 - glow) + tint * dark + light colour *
    // glow.
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        float dark = 1 - std::min(1.0f, light_[i]);
        const float* g = &glow_[4 * i];
        float glow = std::min(kMaxGlow, g[0]);
        float a = 1 - (1 - dark) * (1 - glow);
        Color c{0, 0, 0, 1};
        if (a > 1e-4f) {
            float k = g[0] > 0 ? glow / g[0] : 0;
            c = {clamp01((tint.r * dark + g[1] * k) / a), clamp01((tint.g * dark + g[2] * k) / a),
                 clamp01((tint.b * dark + g[3] * k) / a), 1};
        }
        if (frame) {
            // What is kept of each byte (of 256) and what is added (of 255 * 128), in the
            // frame's byte order: blue, green, red, alpha (kept whole).
            auto keep = static_cast<std::uint16_t>((1 - a) * 256 + 0.5f);
            auto add = [&](float v) {
                return static_cast<std::uint16_t>(v * a * 255 * 128 + 0.5f);
            };
            std::uint16_t* p = &packed_[kLightLanes * i];
            p[0] = p[1] = p[2] = keep;
            p[3] = 256;
            p[4] = add(c.b);
            p[5] = add(c.g);
            p[6] = add(c.r);
            p[7] = 0;
        } else {
            pixels_[i] = (static_cast<std::uint32_t>(colorByte(a)) << 24) |
                         (static_cast<std::uint32_t>(colorByte(c.r)) << 16) |
                         (static_cast<std::uint32_t>(colorByte(c.g)) << 8) | colorByte(c.b);
        }
    }
    if (frame) {
        // Drawing to a picture in memory: blending here beats the renderer's general blit.
        SDL_RenderFlush(renderer_);
        blendInto(frame, view.pixels);
        return true;
    }
    SDL_UpdateTexture(map_, nullptr, pixels_.data(), w * 4);
    SDL_RenderCopyF(renderer_, map_, nullptr, &view.pixels);
    return true;
}

}  // namespace platform
