/*
 * Turns a recorded run into bytes and back, and finds the ghost's pose at a given time. encode
 * writes the header, sprite table and samples through Writer, then adds a checksum; decode reads
 * the same order through Reader and refuses anything out of range before a Path is returned. The
 * field order and widths must stay the same in both. spriteIndex builds the table that samples
 * point into, and poseAt blends neighbouring samples for replay.
 */
#include "progression/ghostPath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace quimby::ghost {

namespace {

constexpr std::uint8_t kMagic[4] = {'Q', 'G', 'S', 'T'};
constexpr std::uint8_t kFlipX = 1;
constexpr std::size_t kChecksumBytes = 4;
// A run's samples end at its final time; the recorder may run a frame or so past it.
constexpr float kSlackSeconds = 1;

// Appends values with the low byte first, whatever the machine's own byte order: 0x1234 is stored
// as 0x34, 0x12.
class Writer {
  public:
    std::vector<std::uint8_t> bytes;
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // The float's bit pattern is stored, so a value comes back exactly as it was written.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void text(std::string_view s) {
        // The length takes two bytes, so a text must be shorter than 65536 bytes; decode accepts
        // names only up to kMaxNameBytes.
        u16(static_cast<std::uint16_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// Reads forward; a read past the end sets `short_` and gives zeros, so the caller checks once.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool truncated() const { return short_; }
    std::size_t left() const { return bytes_.size() - at_; }
    std::uint8_t u8() {
        if (at_ >= bytes_.size()) {
            short_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    std::uint16_t u16() {
        // The low byte is read in its own statement because the operands of | have no fixed order
        // of evaluation. The same holds for the two halves in u32.
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    float f32() { return std::bit_cast<float>(u32()); }
    std::string text(std::size_t length) {
        // A length beyond the end moves the position to the end, so later reads fail as well
        // instead of taking bytes from the wrong place.
        if (length > left()) {
            short_ = true;
            at_ = bytes_.size();
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return s;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool short_ = false;
};

Decoded refuse(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

bool plausibleCoordinate(float v) {
    // The finite test refuses NaN and infinities, which would otherwise spread through the
    // blending in poseAt.
    return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

}  // namespace

// FNV-1a: enough to tell a damaged file, which is all the check is for.
std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = 2166136261u;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 16777619u;
    }
    return h;
}

std::uint16_t Path::spriteIndex(std::string_view reference) {
    // The search comes before the limits, so a known reference still gets its index when the table
    // is full. The table holds at most 256 entries, so an index cannot be mistaken for kNoSprite.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i] == reference) return static_cast<std::uint16_t>(i);
    if (sprites.size() >= kMaxSprites || reference.empty() || reference.size() > kMaxNameBytes)
        return kNoSprite;
    sprites.emplace_back(reference);
    return static_cast<std::uint16_t>(sprites.size() - 1);
}

double Path::duration() const {
    if (samples.empty() || sampleRate <= 0) return 0;
    // Samples mark the ends of intervals, so there is one interval fewer than samples: 61 samples
    // at 30 per second last 2 seconds.
    return static_cast<double>(samples.size() - 1) / sampleRate;
}

std::size_t maxSamples(float rate) {
    // At 30 samples per second this gives 1000 * 30 + 2 = 30002.
    return static_cast<std::size_t>(kMaxTime * rate) + 2;
}

std::vector<std::uint8_t> encode(const Path& path) {
    Writer w;
    w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
    w.u16(kVersion);
    w.text(path.sceneName);
    w.f32(path.sampleRate);
    w.f32(path.bestTime);
    w.u32(static_cast<std::uint32_t>(path.samples.size()));
    w.u16(static_cast<std::uint16_t>(path.sprites.size()));
    for (const std::string& s : path.sprites) w.text(s);
    for (const Sample& s : path.samples) {
        w.f32(s.x);
        w.f32(s.y);
        w.u8(s.flipX ? kFlipX : 0);
        w.u16(s.sprite);
    }
    // The checksum is computed before u32 appends it, so it covers every byte before itself and
    // none of its own.
    w.u32(checksum(w.bytes));
    // bytes is a member of a local object, so without std::move the return would copy it.
    return std::move(w.bytes);
}

Decoded decode(std::span<const std::uint8_t> bytes, std::string_view sceneName) {
    // The smallest size that holds magic, version and checksum is 4 + 2 + 4 = 10 bytes; the
    // fixed-size slices below rely on it.
    if (bytes.size() < sizeof kMagic + 2 + kChecksumBytes) return refuse("too short");
    if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return refuse("not a ghost file");
    Reader r(bytes);
    r.text(sizeof kMagic);
    // Checked before the checksum, so a file of another version is reported as such.
    if (const std::uint16_t version = r.u16(); version != kVersion)
        return refuse("version " + std::to_string(version) + ", expected " +
                      std::to_string(kVersion));
    const auto body = bytes.first(bytes.size() - kChecksumBytes);
    Reader tail(bytes.last(kChecksumBytes));
    if (tail.u32() != checksum(body)) return refuse("bad checksum");

    Path path;
    const std::uint16_t nameLength = r.u16();
    if (nameLength > kMaxNameBytes) return refuse("scene name too long");
    path.sceneName = r.text(nameLength);
    path.sampleRate = r.f32();
    path.bestTime = r.f32();
    const std::uint32_t count = r.u32();
    const std::uint16_t spriteCount = r.u16();
    if (r.truncated()) return refuse("truncated header");
    if (path.sceneName != sceneName) return refuse("made in scene '" + path.sceneName + "'");
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // limits below multiply by this rate, so it has to be valid first.
    if (!(path.sampleRate >= kMinRate && path.sampleRate <= kMaxRate))
        return refuse("sample rate out of range");
    if (!(path.bestTime > 0 && path.bestTime <= kMaxTime)) return refuse("best time out of range");
    // A best time of 10 s at 30 samples per second allows (10 + 1) * 30 + 1 = 331 samples.
    const double covered = (path.bestTime + kSlackSeconds) * path.sampleRate + 1;
    if (count == 0 || count > maxSamples(path.sampleRate) || count > covered)
        return refuse(std::to_string(count) + " samples for a run of that time");
    if (spriteCount > kMaxSprites) return refuse("too many sprites");

    for (std::uint16_t i = 0; i < spriteCount; ++i) {
        const std::uint16_t length = r.u16();
        if (length == 0 || length > kMaxNameBytes) return refuse("bad sprite name");
        path.sprites.push_back(r.text(length));
        if (r.truncated()) return refuse("truncated sprite table");
    }
    constexpr std::size_t kSampleBytes = 4 + 4 + 1 + 2;
    // The reader spans the whole file, so the checksum is still counted in what is left: 300
    // samples need 300 * 11 + 4 = 3304 bytes. An exact match rules out trailing bytes and means
    // the loop below cannot run short.
    if (r.left() != static_cast<std::size_t>(count) * kSampleBytes + kChecksumBytes)
        return refuse("size does not match its sample count");
    path.samples.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Sample s;
        s.x = r.f32();
        s.y = r.f32();
        const std::uint8_t flags = r.u8();
        s.sprite = r.u16();
        if (!plausibleCoordinate(s.x) || !plausibleCoordinate(s.y))
            return refuse("sample " + std::to_string(i) + " out of the world");
        // Bits other than kFlipX are refused rather than ignored, so a new flag would need a new
        // version.
        if ((flags & ~kFlipX) != 0) return refuse("sample " + std::to_string(i) + " bad flags");
        // Keeps the rule that a sample's sprite is either kNoSprite or a valid index into the
        // table.
        if (s.sprite != kNoSprite && s.sprite >= path.sprites.size())
            return refuse("sample " + std::to_string(i) + " names no sprite");
        s.flipX = (flags & kFlipX) != 0;
        path.samples.push_back(s);
    }
    return {std::move(path), {}};
}

std::optional<Sample> poseAt(const Path& path, double elapsed) {
    // The negated comparisons also turn away a NaN time or rate, which must not reach the index
    // cast below.
    if (path.samples.empty() || !(path.sampleRate > 0) || !(elapsed >= 0)) return std::nullopt;
    const double at = elapsed * path.sampleRate;
    const double last = static_cast<double>(path.samples.size() - 1);
    if (at > last) return std::nullopt;
    // At 30 samples per second, 0.05 s gives 1.5: k is 1 and f is 0.5, so x values of 2 and 4 give
    // 3.
    const auto k = static_cast<std::size_t>(at);
    Sample pose = path.samples[k];
    // Exactly on the last sample there is no next one to blend with, and that sample is returned
    // as it is.
    if (k + 1 < path.samples.size()) {
        const auto f = static_cast<float>(at - static_cast<double>(k));
        const Sample& next = path.samples[k + 1];
        pose.x += (next.x - pose.x) * f;
        pose.y += (next.y - pose.y) * f;
    }
    return pose;
}

}  // namespace quimby::ghost
