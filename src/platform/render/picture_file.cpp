/*
 * Packs pixels behind a fixed header and checks such bytes against a PictureKey on the way back.
 * The check comes in two halves, so that a caller can test the header and file length before
 * setting memory aside for the pixels; decodePictureFile runs both on a file already in memory.
 * The header half has to come first, since the pixel half compares nothing but the checksum.
 */
#include "platform/render/picture_file.h"

#include <cstring>

namespace platform {

namespace {

constexpr char kMagic[8] = {'Q', 'P', 'I', 'C', 'A', 'R', 'G', 'B'};
// Raise it when Header or the pixel layout changes, so that files written before are refused
// instead of misread.
constexpr std::uint32_t kLayoutVersion = 1;

struct Header {
    char magic[8];
    std::uint32_t layout;
    std::uint32_t raster;
    std::uint32_t width;
    std::uint32_t height;
    std::uint8_t digest[32];
    std::uint64_t checksum;
};
// The fields add up to 8 + 4 * 4 + 32 + 8 = 64 bytes, so this also proves there is no padding and
// the struct can be copied to and from the file whole.
static_assert(sizeof(Header) == kPictureHeaderSize);

// Call it only after sizeAllowed: a negative side would turn into a huge size_t. The largest
// result is 4094 * 4094 * 4 = 67043344 bytes.
std::size_t pixelBytes(const PictureKey& key) {
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
}

bool sizeAllowed(const PictureKey& key) {
    return key.width >= 1 && key.height >= 1 && key.width <= kMaxPictureSide &&
           key.height <= kMaxPictureSide;
}

}  // namespace

std::string encodePictureFile(const PictureKey& key, const void* pixels, std::size_t pitch) {
    std::size_t row = static_cast<std::size_t>(key.width) * 4;
    if (!sizeAllowed(key) || !pixels || pitch < row) return {};
    std::string file(sizeof(Header) + pixelBytes(key), '\0');
    char* body = file.data() + sizeof(Header);
    // Drops the padding between rows: at width 3 and pitch 16, 12 bytes are copied and 4 skipped.
    // The checksum below therefore covers packed pixels only.
    for (std::size_t y = 0; y < static_cast<std::size_t>(key.height); ++y)
        std::memcpy(body + y * row, static_cast<const char*>(pixels) + y * pitch, row);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.layout = kLayoutVersion;
    h.raster = kPictureRasterVersion;
    h.width = static_cast<std::uint32_t>(key.width);
    h.height = static_cast<std::uint32_t>(key.height);
    std::memcpy(h.digest, key.digest.data(), sizeof h.digest);
    h.checksum = pictureChecksum(body, pixelBytes(key));
    std::memcpy(file.data(), &h, sizeof h);
    return file;
}

std::string pictureHeaderProblem(std::string_view head, std::uintmax_t fileSize,
                                 const PictureKey& key) {
    if (head.size() < sizeof(Header)) return "it is shorter than its header";
    Header h;
    // Copied out because the bytes behind a string_view need not be aligned for Header.
    std::memcpy(&h, head.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return "it is not a kept picture";
    if (h.layout != kLayoutVersion || h.raster != kPictureRasterVersion)
        return "it was made by another version";
    if (!sizeAllowed(key) || h.width != static_cast<std::uint32_t>(key.width) ||
        h.height != static_cast<std::uint32_t>(key.height) ||
        std::memcmp(h.digest, key.digest.data(), sizeof h.digest) != 0)
        return "it holds another picture";
    // Catches files too long as well as too short: a 2 x 2 picture must be exactly 64 + 16 = 80
    // bytes.
    if (fileSize != sizeof h + pixelBytes(key)) return "its length does not match its size";
    return {};
}

std::string picturePixelsProblem(std::string_view head, const void* pixels, std::size_t size) {
    if (head.size() < sizeof(Header)) return "it is shorter than its header";
    Header h;
    std::memcpy(&h, head.data(), sizeof h);
    if (pictureChecksum(pixels, size) != h.checksum) return "its pixels are damaged";
    return {};
}

std::string decodePictureFile(std::string_view bytes, const PictureKey& key,
                              std::vector<std::uint32_t>& pixels) {
    std::string problem = pictureHeaderProblem(bytes.substr(0, sizeof(Header)), bytes.size(), key);
    if (!problem.empty()) return problem;
    // substr would throw on fewer than 64 bytes, but the header check has already returned for
    // those. `pixels` stays untouched until both checks pass.
    std::string_view body = bytes.substr(sizeof(Header));
    problem = picturePixelsProblem(bytes, body.data(), body.size());
    if (!problem.empty()) return problem;
    pixels.resize(body.size() / 4);
    std::memcpy(pixels.data(), body.data(), body.size());
    return {};
}

}  // namespace platform
