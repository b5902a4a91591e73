#pragma once
// The inner loops of laying the light map over a frame in memory. A light value says, for
// each byte of an ARGB8888 pixel (in memory order: blue, green, red, alpha), how much of it
// is kept (of 256) and how much is added (of 255 * 128):
// out = min(255, (in * keep + 2 * add) / 256). Values are 16-bit and at most 32767, so that
// SSE2 does eight at a time.
#include <cstddef>
#include <cstdint>

namespace platform {

// One pixel's light: keep[4], then add[4].
inline constexpr std::size_t kLightLanes = 8;

// (a * (256 - t) + b * t) / 256, rounded, for every lane; t in 0..256.
void mixLight(const std::uint16_t* a, const std::uint16_t* b, int t, std::uint16_t* out,
              std::size_t lanes);
// Lays `count` pixels' light (kLightLanes each) over the pixels: the light mixLight makes of
// rows `a` and `b` at `t`, without making it.
void blendLight(std::uint32_t* pixels, const std::uint16_t* a, const std::uint16_t* b, int t,
                std::size_t count);

}  // namespace platform
