#pragma once
// Tunes once synthesized are kept on disk, so that a later run reads them instead of making
// them again: $XDG_CACHE_HOME/quimby/tunes (else ~/.cache/quimby/tunes), one file per tune,
// named by a hash of the tune's text and the synthesizer's version. A file is used only when
// everything in it checks out (its header, its length, a checksum of the samples, every
// sample in range); anything else is made again and written anew. A folder that cannot be
// made or written just means no cache. Only the clip worker reads and writes these files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// Raise it with every change to the synthesis (sound_synth, music_render, the limiter's knee)
// that changes a single sample: the files made before no longer match their names then.
inline constexpr std::uint32_t kTuneSynthVersion = 2;

// The folder from the environment; empty when no absolute one is known.
std::filesystem::path tuneCacheFolder();

struct TuneCacheEntry {
    std::filesystem::path file;  // empty: no cache
    std::uint64_t textHash = 0;
    std::uint64_t textLength = 0;
};

// Where the tune with this text is kept in `folder` (an empty folder gives no cache).
TuneCacheEntry tuneCacheEntry(const std::filesystem::path& folder, std::string_view text);

// The samples of the entry's file when it holds `length` samples looping from `loopStart` and
// checks out; false otherwise (missing, short, damaged, from another version or tune).
bool readCachedTune(const TuneCacheEntry& entry, std::size_t length, std::size_t loopStart,
                    std::vector<float>& samples);
// Writes the file whole under a temporary name and renames it into place, so that a reader
// (another run) never sees half a file; false when it could not.
bool writeCachedTune(const TuneCacheEntry& entry, std::size_t loopStart,
                     const std::vector<float>& samples);

// What the tune cache did in this process, for tests.
struct TuneCacheCounts {
    std::size_t read = 0;         // tunes taken from their file
    std::size_t synthesized = 0;  // tunes made by the synthesizer
    std::size_t written = 0;      // files written
};
TuneCacheCounts tuneCacheCounts();
void countSynthesizedTune();

}  // namespace platform
