#pragma once
// The path of a level's best run, as the ghost replays it: the hero's drawn position, facing
// and sprite, sampled at a fixed rate from the chronometer's start. Kept in a small binary
// file of its own beside the save; this is its byte layout, free of the runtime so that the
// reader can be fuzzed alone (the layout is in docs/ghost.md).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quimby::ghost {

inline constexpr std::uint16_t kVersion = 1;
inline constexpr float kMinRate = 1;  // samples per second
inline constexpr float kMaxRate = 120;
inline constexpr float kMaxTime = 1000;  // seconds; the chronometer stops counting at 999
inline constexpr std::size_t kMaxNameBytes = 255;
inline constexpr std::size_t kMaxSprites = 256;
inline constexpr std::uint16_t kNoSprite = 0xffff;  // the hero drew nothing in that sample
inline constexpr float kMaxCoordinate = 1e6f;       // world units

struct Sample {
    float x = 0;
    float y = 0;
    bool flipX = false;
    std::uint16_t sprite = kNoSprite;  // an index into Path::sprites
    bool operator==(const Sample&) const = default;
};

struct Path {
    std::string sceneName;
    float sampleRate = 30;
    float bestTime = 0;                // the run's final time, seconds
    std::vector<std::string> sprites;  // content references of the hero's frames
    std::vector<Sample> samples;       // sample k was taken k / sampleRate s after the start
    bool operator==(const Path&) const = default;

    // The index of `reference` in `sprites`, added when new (kNoSprite once the table is full).
    std::uint16_t spriteIndex(std::string_view reference);
    // The time of the last sample.
    double duration() const;
};

// The most samples a path of `rate` may hold: a whole run the chronometer can count.
std::size_t maxSamples(float rate);

std::vector<std::uint8_t> encode(const Path& path);
// The file's last four bytes: FNV-1a of every byte before them.
std::uint32_t checksum(std::span<const std::uint8_t> bytes);

struct Decoded {
    std::optional<Path> path;
    std::string problem;  // why the bytes were refused, when there is no path
};
// Reads a ghost file for the scene `sceneName`; any damage, a foreign scene, another version
// or counts that no run could make refuse it with a short reason.
Decoded decode(std::span<const std::uint8_t> bytes, std::string_view sceneName);

// Where the ghost is `elapsed` seconds after the start, between the two samples around it;
// nothing before the start or after the last sample. The facing and sprite are the earlier
// sample's.
std::optional<Sample> poseAt(const Path& path, double elapsed);

}  // namespace quimby::ghost
