/*
 * Blends two rows of 16-bit light values and lays the result over pixels, in whole numbers
 * throughout. mixLight writes the blended row out; blendLight makes the same blend in registers
 * and changes the pixels in place. SSE2, where compiled in, takes the bulk and the scalar loops
 * the remainder, or everything without it. Both paths must round alike, or the last pixels of a
 * row would differ from their neighbours.
 */
#include "platform/render/light_blend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

void mixLight(const std::uint16_t* a, const std::uint16_t* b, int t, std::uint16_t* out,
              std::size_t lanes) {
    if (t <= 0 || t >= 256) {
        std::copy(t <= 0 ? a : b, (t <= 0 ? a : b) + lanes, out);
        return;
    }
    std::size_t i = 0;
#if defined(__SSE2__)
    // Pairs (a, b) times (256 - t, t), summed in 32 bits.
    const __m128i w = _mm_set1_epi32(t << 16 | (256 - t));
    // Half of 256, so the shift by 8 rounds to nearest: 100 and 101 at t = 128 sum to 25728, plus
    // 128 gives 101.
    const __m128i half = _mm_set1_epi32(128);
    for (; i + 8 <= lanes; i += 8) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        // Interleaving puts each a beside its b, so one multiply-add yields a whole lane. It reads
        // lanes as signed, hence the 32767 limit on light values.
        __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(va, vb), w);
        __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(va, vb), w);
        lo = _mm_srai_epi32(_mm_add_epi32(lo, half), 8);
        hi = _mm_srai_epi32(_mm_add_epi32(hi, half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(lo, hi));
    }
#endif
    for (; i < lanes; ++i)
        out[i] = static_cast<std::uint16_t>((a[i] * (256 - t) + b[i] * t + 128) >> 8);
}

void blendLight(std::uint32_t* pixels, const std::uint16_t* a, const std::uint16_t* b, int t,
                std::size_t count) {
    // At either end both rows become the same one and t becomes 0, which skips the second load and
    // the blend.
    if (t <= 0) b = a;
    if (t >= 256) a = b;
    t = a == b ? 0 : t;
    std::size_t x = 0;
#if defined(__SSE2__)
    // Two pixels a register: their bytes widened to 16 bits, times keep, plus twice add
    // (saturating at 65535, which is the 255 the result is capped at), then narrowed back.
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi32(t << 16 | (256 - t));
    const __m128i half = _mm_set1_epi32(128);
    auto light = [&](std::size_t lane) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + lane));
        if (t == 0) return va;
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + lane));
        __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(va, vb), w);
        __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(va, vb), w);
        lo = _mm_srai_epi32(_mm_add_epi32(lo, half), 8);
        hi = _mm_srai_epi32(_mm_add_epi32(hi, half), 8);
        return _mm_packs_epi32(lo, hi);
    };
    for (; x + 2 <= count; x += 2) {
        // keep0 add0 | keep1 add1, regrouped as keep0 keep1 | add0 add1.
        __m128i l0 = light(x * kLightLanes), l1 = light(x * kLightLanes + kLightLanes);
        __m128i keep = _mm_unpacklo_epi64(l0, l1);
        __m128i add = _mm_slli_epi16(_mm_unpackhi_epi64(l0, l1), 1);
        __m128i px = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + x));
        // The multiply keeps only the low 16 bits: 255 * 256 = 65280 fits, but a keep above 257
        // could wrap.
        __m128i v = _mm_srli_epi16(
            _mm_adds_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), keep), add), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels + x), _mm_packus_epi16(v, zero));
    }
#endif
    for (; x < count; ++x) {
        std::uint16_t l[kLightLanes];
        mixLight(a + x * kLightLanes, b + x * kLightLanes, t, l, kLightLanes);
        std::uint32_t v = pixels[x], out = 0;
        for (int c = 0; c < 4; ++c) {
            std::uint32_t byte = (v >> (8 * c)) & 255u;
            // Capped before the shift, like the saturating add above. Byte 200 with keep 128 and
            // add 6400 gives (25600 + 12800) >> 8 = 150.
            std::uint32_t r = std::min<std::uint32_t>(65535u, byte * l[c] + 2u * l[4 + c]) >> 8;
            out |= r << (8 * c);
        }
        pixels[x] = out;
    }
}

}  // namespace platform
