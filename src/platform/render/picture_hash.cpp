/*
 * Computes SHA-256 over data fed in pieces and a separate quick checksum for pixel bytes.
 * Sha256::add sends full 64-byte blocks to block() and keeps the remainder in pending_; digest()
 * pads that remainder through add() and writes out the state. Because the padding goes into the
 * same state, an object yields one digest and cannot be fed further. Files already kept depend on
 * both results, so changing either makes those files unusable.
 */
#include "platform/render/picture_hash.h"

#include <bit>
#include <cstring>

namespace platform {

namespace {

// One constant for each of the 64 rounds in block(), used at the same index as the message word.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// Takes exactly 64 bytes, stretches their 16 words to 64, then mixes one into the eight working
// values per round. The additions are meant to wrap at 32 bits.
void Sha256::block(const std::uint8_t* bytes) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = bigEndian32(bytes + 4 * i);
    for (int i = 16; i < 64; ++i) {
        std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4],
                  f = state_[5], g = state_[6], h = state_[7];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        std::uint32_t choice = (e & f) ^ (~e & g);
        std::uint32_t t1 = h + s1 + choice + kRound[i] + w[i];
        std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        std::uint32_t t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The working values are added to the old state, not stored over it, which chains each block
    // to those before.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    length_ += size;
    while (size > 0) {
        // Full blocks skip the buffer only while it is empty, otherwise bytes would be hashed out
        // of order. Adding 100 bytes to a fresh object hashes 64 and keeps 36; 30 more fill the
        // buffer with 28, hash it and leave 2.
        if (pendingSize_ == 0 && size >= 64) {
            block(bytes);
            bytes += 64;
            size -= 64;
            continue;
        }
        std::size_t n = std::min(size, 64 - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, bytes, n);
        pendingSize_ += n;
        bytes += n;
        size -= n;
        if (pendingSize_ == 64) {
            block(pending_.data());
            pendingSize_ = 0;
        }
    }
}

void Sha256::addNumber(std::uint64_t value) {
    std::uint8_t bytes[8];
    // Shifts instead of a memcpy give the same bytes on any machine: 258 becomes 2, 1 and six
    // zeros.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    add(bytes, sizeof bytes);
}

Sha256Digest Sha256::digest() {
    // Read before padding, since add() below also raises length_.
    std::uint64_t bits = length_ * 8;
    std::uint8_t pad[72] = {0x80};
    // Padding must end 8 bytes short of a block to leave room for the bit count. With 10 bytes
    // pending it is 46 long (10 + 46 + 8 = 64); with 60 pending the count no longer fits, so it is
    // 60 long and runs into a second block (60 + 60 + 8 = 128).
    std::size_t padSize = (pendingSize_ < 56 ? 56 : 120) - pendingSize_;
    for (int i = 0; i < 8; ++i) pad[padSize + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    add(pad, padSize + 8);
    Sha256Digest out;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            out[static_cast<std::size_t>(4 * i + j)] =
                static_cast<std::uint8_t>(state_[static_cast<std::size_t>(i)] >> (24 - 8 * j));
    return out;
}

std::string toHex(const Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (std::uint8_t b : digest) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::uint64_t pictureChecksum(const void* data, std::size_t size) {
    constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint64_t lane[4] = {kPrime1, kPrime2, ~kPrime1, ~kPrime2};
    std::size_t i = 0;
    // Takes 32 bytes a turn, 8 for each lane: of 70 bytes, two turns cover 64 and the last 6 go
    // through the byte loop below.
    for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
            std::uint64_t word;
            // memcpy allows data at any alignment; the word is in the machine's own byte order, as
            // are the header fields.
            std::memcpy(&word, bytes + i + 8 * k, 8);
            lane[k] = std::rotl(lane[k] + word * kPrime2, 31) * kPrime1;
        }
    std::uint64_t h = size * kPrime1;
    // Rotating between lanes makes their order count, so swapped lanes give another sum.
    for (std::uint64_t v : lane) h = std::rotl(h ^ (v * kPrime2), 27) * kPrime1 + kPrime2;
    for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    return h;
}

}  // namespace platform
