#pragma once
// Reads the format's little-endian fields from a byte span, checking each against the bytes
// that remain; every failure is a FormatError at the offset where the field starts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform::nrbf {

class Cursor {
  public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    // `what` names the field in messages: "stream ends inside <what> (needs 4 bytes, 1 left)".
    void need(std::size_t n, const std::string& what) const;
    std::uint8_t u8(const std::string& what);
    std::int32_t i32(const std::string& what);
    float f32(const std::string& what);
    bool boolean(const std::string& what);  // one byte, 0 or 1
    std::string string(const std::string& what);
    // A non-negative count of items that each take at least minBytesEach bytes further on.
    std::size_t count(const std::string& what, std::size_t minBytesEach);

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace platform::nrbf
