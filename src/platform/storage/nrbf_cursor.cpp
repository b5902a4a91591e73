/*
 * Reads primitive values one after another from a byte span, moving pos_ past each. Bytes are
 * touched only after need has confirmed that enough remain, so truncated input ends in a
 * FormatError that carries an offset and the name of the value being read.
 */
#include "platform/storage/nrbf_cursor.h"

#include <bit>

#include "platform/storage/nrbf_reader.h"

namespace platform::nrbf {

using std::to_string;

void Cursor::need(std::size_t n, const std::string& what) const {
    if (remaining() < n)
        throw FormatError(pos_, "stream ends inside " + what + " (needs " + to_string(n) +
                                    " bytes, " + to_string(remaining()) + " left)");
}

std::uint8_t Cursor::u8(const std::string& what) {
    need(1, what);
    return bytes_[pos_++];
}

std::int32_t Cursor::i32(const std::string& what) {
    need(4, what);
    std::uint32_t u = 0;
    // Assembled low byte first, whatever the machine's own order: bytes 01 02 00 00 give 513.
    for (std::size_t i = 0; i < 4; ++i) u |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
}

float Cursor::f32(const std::string& what) {
    // Reinterprets the same 32 bits without converting the number: 0x3f800000 becomes 1.0.
    return std::bit_cast<float>(i32(what));
}

bool Cursor::boolean(const std::string& what) {
    std::size_t at = pos_;
    std::uint8_t b = u8(what);
    if (b > 1) throw FormatError(at, what + " is " + to_string(b) + ", not 0 or 1");
    return b == 1;
}

// Length-prefixed string: the byte count in 7-bit groups, low group first, at most 31 bits.
std::string Cursor::string(const std::string& what) {
    std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t b = u8("the length of " + what);
        // Four groups fill 28 bits, so the fifth byte may add only three more. A shorter case:
        // bytes AC 02 give 44 + (2 << 7) = 300.
        if (i == 4) {
            if (b > 0x07) throw FormatError(at, "the length of " + what + " exceeds 31 bits");
            length |= std::uint32_t{b} << 28;
            break;
        }
        length |= std::uint32_t{b & 0x7fu} << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    need(length, what);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
}

std::size_t Cursor::count(const std::string& what, std::size_t minBytesEach) {
    std::size_t at = pos_;
    std::int32_t n = i32(what);
    if (n < 0) throw FormatError(at, what + " is negative (" + to_string(n) + ")");
    auto items = static_cast<std::size_t>(n);
    // Refuses an impossible count before a caller sizes anything by it. Dividing avoids an
    // overflowing product: 1000 items of 4 bytes with 100 left fails as 1000 > 25. A minimum of 0
    // skips the check.
    if (minBytesEach > 0 && items > remaining() / minBytesEach)
        throw FormatError(at, what + " " + to_string(n) + " needs at least " +
                                  to_string(std::uint64_t{items} * minBytesEach) + " bytes, only " +
                                  to_string(remaining()) + " left");
    return items;
}

}  // namespace platform::nrbf
