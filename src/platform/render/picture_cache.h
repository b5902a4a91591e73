#pragma once
// Rasterized pictures kept on disk, so that a later run reads a picture instead of drawing
// its SVG again: $XDG_CACHE_HOME/quimby/pictures (else ~/.cache/quimby/pictures), one file per
// picture (picture_file.h), named by the SHA-256 of the document rasterized, its pixel size,
// the rasterizer's version and SDL_image's. A file that does not check out (damaged, cut
// short, from another version, another picture's) is ignored with one log line and made
// again; a folder that cannot be made or written just means no cache. The folder is kept to
// 128 MB: past that, the pictures read or written longest ago are removed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <SDL2/SDL.h>

#include "platform/render/picture_file.h"

namespace platform {

// The folder from the environment; empty when no absolute one is known.
std::filesystem::path pictureCacheFolder();

// The key of the picture of `document` (an SVG text) rasterized at `width` x `height`.
PictureKey pictureKey(std::string_view document, int width, int height);

// Where `key` is kept in `folder` (empty for an empty folder).
std::filesystem::path pictureCacheFile(const std::filesystem::path& folder, const PictureKey& key);

// The kept picture as a new ARGB8888 surface (the caller frees it), or null when there is
// none that checks out.
SDL_Surface* readCachedPicture(const std::filesystem::path& folder, const PictureKey& key);
// Writes the picture whole under a temporary name and renames it into place, so that another
// run never reads half a file; false when it could not.
bool writeCachedPicture(const std::filesystem::path& folder, const PictureKey& key,
                        const SDL_Surface& picture);

// The same without waiting for the disk: the file's bytes are made at once and written by a
// thread of the module's own, in the order given.
void writeCachedPictureSoon(const std::filesystem::path& folder, const PictureKey& key,
                            const SDL_Surface& picture);
// Blocks until every picture given to writeCachedPictureSoon is on disk (or failed to be).
void waitForCachedPictureWrites();

// The most the folder may hold, in bytes, before it is trimmed (tests).
void setPictureCacheBudget(std::uintmax_t bytes);

// What the picture cache did in this process, for tests and benchmarks.
struct PictureCacheCounts {
    std::size_t read = 0;     // pictures taken from their file
    std::size_t ignored = 0;  // files there that did not check out
    std::size_t written = 0;  // files written
};
PictureCacheCounts pictureCacheCounts();

}  // namespace platform
