/*
 * Keeps rendered samples on disk as a fixed header followed by raw floats, and hands them back
 * only when both agree with what the caller expects. tuneCacheEntry turns a folder and a text into
 * a path plus the text's hash and length; that entry then goes to readCachedTune or
 * writeCachedTune, which compare or record those values. An entry with an empty path makes both
 * return false before they touch the disk. Atomic counters shared by the whole process tally the
 * outcomes.
 */
#include "platform/audio/tune_cache.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/audio/audio_clip.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Eight characters without a terminating zero, so it has to be copied and compared by size, not
// with string functions.
constexpr char kMagic[8] = {'Q', 'T', 'U', 'N', 'E', 'F', '3', '2'};

// In the file's order; all fields native (the files never leave the machine that wrote them).
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t sampleRate;
    std::uint64_t textHash;
    std::uint64_t textLength;
    std::uint64_t length;
    std::uint64_t loopStart;
    std::uint64_t checksum;  // of the sample bytes
};
// 8 + 4 + 4 + 5 * 8 = 56, so there is no padding and the struct can be written and read as raw
// bytes. Swapping two fields of equal size would pass this check and still change the format.
static_assert(sizeof(Header) == 56);

std::atomic<std::size_t> readCount{0}, synthesizedCount{0}, writtenCount{0};

// FNV-1a, 64 bits: enough to tell tunes and damage apart, and nothing to install.
std::uint64_t fnv1a(const void* data, std::size_t size,
                    std::uint64_t hash = 0xcbf29ce484222325ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The product wraps modulo 2^64, which is well defined for unsigned values. Passing an earlier
    // result as `hash` continues it over more bytes, as tuneCacheEntry does with the version.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

fs::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path p(value);
    // A relative value counts as unset, since it would move with the working directory;
    // tuneCacheFolder then tries its next choice.
    return p.is_absolute() ? p : fs::path();
}

}  // namespace

fs::path tuneCacheFolder() {
    if (fs::path xdg = absoluteFromEnvironment("XDG_CACHE_HOME"); !xdg.empty())
        return xdg / "quimby" / "tunes";
    if (fs::path home = absoluteFromEnvironment("HOME"); !home.empty())
        return home / ".cache" / "quimby" / "tunes";
    return {};
}

TuneCacheEntry tuneCacheEntry(const fs::path& folder, std::string_view text) {
    TuneCacheEntry entry;
    entry.textLength = text.size();
    entry.textHash = fnv1a(text.data(), text.size());
    if (folder.empty()) return entry;
    // The name also covers the version, so that a new synthesizer never finds the old files.
    std::uint64_t name = fnv1a(&kTuneSynthVersion, sizeof kTuneSynthVersion, entry.textHash);
    // Sixteen digits and the terminating zero; the padding gives every name the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(name));
    entry.file = folder / (std::string(hex) + ".tune");
    return entry;
}

bool readCachedTune(const TuneCacheEntry& entry, std::size_t length, std::size_t loopStart,
                    std::vector<float>& samples) {
    if (entry.file.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(entry.file, ec)) return false;
    const std::uintmax_t size = fs::file_size(entry.file, ec);
    // Compared before the buffer is allocated: 44100 samples need exactly 56 + 176400 = 176456
    // bytes, so a cut or extended file stops here.
    if (ec || size != sizeof(Header) + static_cast<std::uintmax_t>(length) * sizeof(float))
        return false;
    std::ifstream in(entry.file, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kTuneSynthVersion ||
        h.sampleRate != static_cast<std::uint32_t>(kAudioSampleRate) ||
        h.textHash != entry.textHash || h.textLength != entry.textLength || h.length != length ||
        h.loopStart != loopStart)
        return false;
    // Read into a local vector, so that the caller's `samples` stay untouched on every failing
    // path.
    std::vector<float> read(length);
    if (!in.read(reinterpret_cast<char*>(read.data()),
                 static_cast<std::streamsize>(length * sizeof(float))))
        return false;
    if (fnv1a(read.data(), length * sizeof(float)) != h.checksum) return false;
    for (float s : read)
        if (!(std::abs(s) <= 1.0f)) return false;  // also NaN
    samples = std::move(read);
    readCount.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool writeCachedTune(const TuneCacheEntry& entry, std::size_t loopStart,
                     const std::vector<float>& samples) {
    if (entry.file.empty()) return false;
    std::error_code ec;
    fs::create_directories(entry.file.parent_path(), ec);
    if (ec) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kTuneSynthVersion;
    h.sampleRate = kAudioSampleRate;
    h.textHash = entry.textHash;
    h.textLength = entry.textLength;
    h.length = samples.size();
    h.loopStart = loopStart;
    h.checksum = fnv1a(samples.data(), samples.size() * sizeof(float));
    // Runs at once (tests in parallel, two windows) each write a name of their own.
    std::random_device seed;
    // In the same folder as the final file, because a rename cannot cross file systems.
    fs::path temporary =
        entry.file.parent_path() / ("." + entry.file.filename().string() + ".tmp-" +
                                    std::to_string(::getpid()) + "-" + std::to_string(seed()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(float)));
        // Closing flushes the buffer, so a write error that shows only then is still seen by the
        // test below.
        out.close();
        if (!out) {  // a full disk, a folder that takes no files
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, entry.file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    writtenCount.fetch_add(1, std::memory_order_relaxed);
    return true;
}

TuneCacheCounts tuneCacheCounts() {
    // Three separate loads: while another thread is counting, the values may not belong to one
    // moment.
    return {readCount.load(), synthesizedCount.load(), writtenCount.load()};
}

void countSynthesizedTune() {
    synthesizedCount.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform
