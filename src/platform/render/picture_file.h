#pragma once
// The file a rasterized picture is kept in between runs: a 64-byte header (magic, layout
// version, rasterizer version, width, height, the SHA-256 of what the picture was made from,
// a checksum of the pixels), then the pixels, row after row, as the renderer's ARGB8888
// words. Fields are native (the files never leave the machine that wrote them). A file is used
// only when all of it checks out against the picture asked for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/picture_hash.h"

namespace platform {

// Raise it with any change that alters a pixel of a rasterized picture (the document rewrite,
// the conversion after SDL_image): pictures kept before then no longer match.
inline constexpr std::uint32_t kPictureRasterVersion = 1;
inline constexpr std::size_t kPictureHeaderSize = 64;
inline constexpr int kMaxPictureSide = 4094;

// What a picture is: the hash of what it was made from and its size in pixels.
struct PictureKey {
    Sha256Digest digest{};
    int width = 0;
    int height = 0;
    bool operator==(const PictureKey&) const = default;
};

// The whole file for `key` with these pixels: `key.height` rows `pitch` bytes apart.
std::string encodePictureFile(const PictureKey& key, const void* pixels, std::size_t pitch);

// Why a file starting with `head` (its first kPictureHeaderSize bytes, or fewer if it is
// shorter) and `fileSize` bytes long is not the picture `key`; empty when it is, as far as the
// header tells.
std::string pictureHeaderProblem(std::string_view head, std::uintmax_t fileSize,
                                 const PictureKey& key);
// Why the pixel bytes that follow that header are not the ones written; empty when they are.
std::string picturePixelsProblem(std::string_view head, const void* pixels, std::size_t size);

// A whole file's bytes: its pixels when it is the picture `key`, else why not.
std::string decodePictureFile(std::string_view bytes, const PictureKey& key,
                              std::vector<std::uint32_t>& pixels);

}  // namespace platform
