#pragma once
// Hashes for the kept pictures: SHA-256 names what a picture was made from (nothing else may
// ever read a picture made from other bytes), a quick 64-bit checksum tells a damaged file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Fed in pieces; digest() ends it.
class Sha256 {
  public:
    Sha256();
    void add(const void* data, std::size_t size);
    void add(std::string_view text) { add(text.data(), text.size()); }
    void addNumber(std::uint64_t value);  // eight bytes, little end first
    Sha256Digest digest();

  private:
    void block(const std::uint8_t* bytes);
    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

std::string toHex(const Sha256Digest& digest);

// Four independent lanes of 64-bit words (a short tail byte by byte): far faster than a byte
// loop over a few megabytes, and any damage a disk or a cut write does shows.
std::uint64_t pictureChecksum(const void* data, std::size_t size);

}  // namespace platform
