/*
 * Keeps rasterized pictures on disk and reads them back as surfaces. pictureKey hashes the
 * document together with its pixel size and the versions involved, pictureCacheFile turns that
 * digest into a file name, and the reader and both writers go through that same name. Reading
 * checks the header and then the pixels before a surface leaves; writing encodes the surface
 * first, then hands the bytes to picture_writer. An empty folder path switches reading and writing
 * off without an error.
 */
#include "platform/render/picture_cache.h"

#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/render/picture_writer.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Plain tallies that guard no other data, so relaxed increments are enough.
std::atomic<std::size_t> readCount{0}, ignoredCount{0};

// Unset, empty and relative values all come back as an empty path, which pictureCacheFolder takes
// as its cue to try the next variable.
fs::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}

void ignore(const fs::path& file, const std::string& why) {
    ignoredCount.fetch_add(1, std::memory_order_relaxed);
    logLine("ignoring the kept picture " + file.string() + ": " + why + "; making it again");
}

// The encoder copies width * 4 bytes per row for key.height rows without knowing the format, so a
// surface of another size or pixel layout has to be refused before its pixels are handed over.
bool matches(const PictureKey& key, const SDL_Surface& picture) {
    return picture.w == key.width && picture.h == key.height && picture.format &&
           picture.format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

fs::path pictureCacheFolder() {
    if (fs::path xdg = absoluteFromEnvironment("XDG_CACHE_HOME"); !xdg.empty())
        return xdg / "quimby" / "pictures";
    if (fs::path home = absoluteFromEnvironment("HOME"); !home.empty())
        return home / ".cache" / "quimby" / "pictures";
    return {};
}

// The numbers go in as eight bytes each and the document's length precedes its text, so
// neighbouring fields cannot run together: width 1, height 23 hashes differently from width 12,
// height 3.
PictureKey pictureKey(std::string_view document, int width, int height) {
    // Another SDL_image may smooth edges otherwise: its pictures are other pictures.
    const SDL_version* image = IMG_Linked_Version();
    Sha256 hash;
    hash.add("quimby picture\n");
    hash.addNumber(kPictureRasterVersion);
    hash.addNumber(image ? (image->major << 16 | image->minor << 8 | image->patch) : 0);
    hash.addNumber(static_cast<std::uint64_t>(width));
    hash.addNumber(static_cast<std::uint64_t>(height));
    hash.addNumber(document.size());
    hash.add(document);
    return {hash.digest(), width, height};
}

fs::path pictureCacheFile(const fs::path& folder, const PictureKey& key) {
    if (folder.empty()) return {};
    // trimPictureFolder counts only files with this extension, so the two must change together.
    return folder / (toHex(key.digest) + ".picture");
}

SDL_Surface* readCachedPicture(const fs::path& folder, const PictureKey& key) {
    fs::path file = pictureCacheFile(folder, key);
    if (file.empty()) return nullptr;
    // A picture made again in this run and still on its way to the disk: the file there is
    // the one already found wanting (read again, it would be reported twice).
    if (pictureFileWritePending(file)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;  // not made yet
    std::error_code ec;
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return nullptr;
    char head[kPictureHeaderSize];
    in.read(head, sizeof head);
    // gcount() passes on just the bytes that were read, so a short file is refused. This check
    // also bounds the key's sides and the file's length before a surface is allocated.
    std::string problem = pictureHeaderProblem(
        std::string_view(head, static_cast<std::size_t>(in.gcount())), size, key);
    if (!problem.empty()) {
        ignore(file, problem);
        return nullptr;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return nullptr;
    std::size_t row = static_cast<std::size_t>(key.width) * 4;
    std::size_t bytes = row * static_cast<std::size_t>(key.height);
    // SDL may pad rows: at width 3 a row is 12 bytes, and with a pitch of 16 a single read would
    // put every row after the first in the wrong place.
    bool whole = static_cast<std::size_t>(picture->pitch) == row;
    // Nearly always one read straight into the surface; else row by row from a copy.
    std::string copy;
    char* into = static_cast<char*>(picture->pixels);
    if (!whole) {
        copy.resize(bytes);
        into = copy.data();
    }
    in.read(into, static_cast<std::streamsize>(bytes));
    // The length was measured before this read and the file may have shrunk since, so the count is
    // checked again.
    if (static_cast<std::size_t>(in.gcount()) != bytes) {
        problem = "it is cut short";
    } else {
        problem = picturePixelsProblem(std::string_view(head, sizeof head), into, bytes);
    }
    if (!problem.empty()) {
        SDL_FreeSurface(picture);
        ignore(file, problem);
        return nullptr;
    }
    // Rows lie `row` bytes apart in the copy but `pitch` bytes apart in the surface.
    if (!whole)
        for (int y = 0; y < key.height; ++y)
            std::memcpy(static_cast<char*>(picture->pixels) + y * picture->pitch,
                        copy.data() + static_cast<std::size_t>(y) * row, row);
    // Used again: among the last to go when the folder is trimmed.
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    readCount.fetch_add(1, std::memory_order_relaxed);
    return picture;
}

bool writeCachedPicture(const fs::path& folder, const PictureKey& key, const SDL_Surface& picture) {
    fs::path file = pictureCacheFile(folder, key);
    if (file.empty() || !matches(key, picture)) return false;
    std::string bytes =
        encodePictureFile(key, picture.pixels, static_cast<std::size_t>(picture.pitch));
    if (bytes.empty() || !writePictureFile(folder, file, bytes)) return false;
    trimPictureFolder(folder);
    return true;
}

// The pixels are copied into `bytes` before this returns, so the caller may change or free the
// surface while the write is still queued.
void writeCachedPictureSoon(const fs::path& folder, const PictureKey& key,
                            const SDL_Surface& picture) {
    fs::path file = pictureCacheFile(folder, key);
    if (file.empty() || !matches(key, picture)) return;
    std::string bytes =
        encodePictureFile(key, picture.pixels, static_cast<std::size_t>(picture.pitch));
    if (!bytes.empty()) writePictureFileSoon(folder, std::move(file), std::move(bytes));
}

void waitForCachedPictureWrites() {
    waitForPictureFileWrites();
}

void setPictureCacheBudget(std::uintmax_t bytes) {
    setPictureFolderBudget(bytes);
}

PictureCacheCounts pictureCacheCounts() {
    // The three counters are loaded one after another, so a write finishing meanwhile may show in
    // one and not the others.
    return {readCount.load(), ignoredCount.load(), pictureFilesWritten()};
}

}  // namespace platform
