#pragma once
// The light map: a quarter-resolution picture of how much light reaches each part of the
// view (the ambient of the global lights plus every point light's soft disc), laid over the
// lit layers in one blended pass. Dark parts are darkened; near a light the picture takes on
// the light's colour, so lights glow in the dark. Without a global light the scene is fully
// lit and the map is skipped. The map is worked out on the CPU: it is small, and one plain
// blend is the cheapest full-screen pass on every renderer, the software one included.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera_view.h"

namespace platform {

class Light2D;

class LightMap {
  public:
    explicit LightMap(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~LightMap();
    LightMap(const LightMap&) = delete;
    LightMap& operator=(const LightMap&) = delete;

    // The ambient colour of the enabled global lights; false when there is none.
    static bool ambient(const std::vector<Light2D*>& lights, Color& out);

    // Lays the light over what has been drawn inside `view.pixels`: straight into `frame`
    // when the renderer draws into that picture in memory, else as a texture. Returns false
    // when there was nothing to do (no global light) or the map texture cannot be made.
    bool apply(const CameraView& view, const std::vector<Light2D*>& lights,
               SDL_Surface* frame = nullptr);

  private:
    bool prepareMap(int width, int height);
    void addLight(const CameraView& view, const Light2D& light);
    void blendInto(SDL_Surface* frame, const SDL_FRect& area);

    SDL_Renderer* renderer_;
    SDL_Texture* map_ = nullptr;
    int mapWidth_ = 0;
    int mapHeight_ = 0;
    std::vector<float> light_;           // brightness per map pixel
    std::vector<float> glow_;            // glow weight, then r, g, b weighted sums: 4 per pixel
    std::vector<std::uint32_t> pixels_;  // the map as a texture
    std::vector<std::uint16_t> packed_;  // the map for blending in memory (light_blend.h)
    std::array<std::vector<std::uint16_t>, 2> spread_;  // map rows spread over the frame's columns
    std::vector<std::pair<int, int>> columns_;
};

}  // namespace platform
