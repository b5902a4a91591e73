// Feeds arbitrary bytes to the reader of kept pictures, as the picture asked for and as the
// picture its own header names (so that inputs get past the key to the length and checksum
// checks). A file it accepts must hold exactly that picture's pixels and be, byte for byte,
// the file written for them; anything else is a finding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/picture_file.h"

namespace {

void check(std::string_view bytes, const platform::PictureKey& key) {
    std::vector<std::uint32_t> pixels;
    std::string problem = platform::decodePictureFile(bytes, key, pixels);
    if (!problem.empty()) return;
    if (key.width < 1 || key.height < 1 || key.width > platform::kMaxPictureSide ||
        key.height > platform::kMaxPictureSide)
        std::abort();
    if (pixels.size() != static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height))
        std::abort();
    std::string again =
        platform::encodePictureFile(key, pixels.data(), static_cast<std::size_t>(key.width) * 4);
    if (again != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::PictureKey asked;
    asked.width = 3;
    asked.height = 2;
    check(bytes, asked);
    if (size >= platform::kPictureHeaderSize) {
        // Width, height and digest where the header keeps them.
        platform::PictureKey own;
        std::uint32_t w = 0, h = 0;
        std::memcpy(&w, data + 16, 4);
        std::memcpy(&h, data + 20, 4);
        own.width = static_cast<int>(w & 0x7fffffffu);
        own.height = static_cast<int>(h & 0x7fffffffu);
        std::memcpy(own.digest.data(), data + 24, own.digest.size());
        check(bytes, own);
    }
    return 0;
}
