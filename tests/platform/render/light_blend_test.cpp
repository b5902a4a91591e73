// The light map's inner loops against the plain arithmetic they stand for, for every count of
// pixels (the fast path takes two at a time) and weights at and between the ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/light_blend.h"

namespace {

using platform::kLightLanes;

// Checks mixLight and blendLight against slow, plain versions of the same integer arithmetic, on
// random light and pixels. This function is the reference for mixing two rows: t is the weight of
// b in 256ths, and adding 128 before the division rounds to nearest. For a = 100, b = 200 and t =
// 32 it gives (22400 + 6400 + 128) / 256 = 113, from an exact 112.5. The blending test builds its
// own expectation on it.
std::uint16_t mixed(std::uint16_t a, std::uint16_t b, int t) {
    return static_cast<std::uint16_t>((a * (256 - t) + b * t + 128) / 256);
}

// Random light as the map makes it: keep 0..256 (256 for alpha), add 0..255 * 128 (0 for alpha).
std::vector<std::uint16_t> randomLight(std::mt19937& random, std::size_t pixels) {
    std::vector<std::uint16_t> light(pixels * kLightLanes);
    for (std::size_t p = 0; p < pixels; ++p) {
        std::uint16_t* l = &light[p * kLightLanes];
        for (int c = 0; c < 3; ++c) {
            // The modulus is 257 so that 256, which keeps a byte whole, can occur. Added light is
            // stored at 128 per byte level, so its maximum, 255 * 128 = 32640, fits in 16 bits.
            l[c] = static_cast<std::uint16_t>(random() % 257);
            l[4 + c] = static_cast<std::uint16_t>(random() % (255 * 128 + 1));
        }
        l[3] = 256;
        l[7] = 0;
    }
    return light;
}

TEST(LightBlend, MixingRowsIsTheRoundedWeightedMean) {
    // A fixed seed makes mt19937 give the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(3);
    // At t = 0 the result must be exactly a and at 256 exactly b, since the rounding term alone
    // never reaches 1.
    for (int t : {0, 1, 32, 128, 224, 255, 256})
        for (std::size_t lanes : {0u, 3u, 8u, 13u, 64u}) {
            auto a = randomLight(random, 8), b = randomLight(random, 8);
            std::vector<std::uint16_t> out(lanes);
            platform::mixLight(a.data(), b.data(), t, out.data(), lanes);
            for (std::size_t i = 0; i < lanes; ++i)
                ASSERT_EQ(out[i], mixed(a[i], b[i], t)) << "t " << t << ", lane " << i;
        }
}

TEST(LightBlend, EachByteIsKeptInPartAndAddedToCappedAt255) {
    std::mt19937 random(11);
    // Counts 0 to 9 cover the empty row, whole pairs and an odd pixel left over.
    for (int t : {0, 96, 160, 256})
        for (std::size_t count = 0; count <= 9; ++count) {
            auto a = randomLight(random, count), b = randomLight(random, count);
            std::vector<std::uint32_t> pixels(count);
            for (auto& p : pixels) p = static_cast<std::uint32_t>(random());
            std::vector<std::uint32_t> expected = pixels;
            for (std::size_t x = 0; x < count; ++x) {
                std::uint32_t out = 0;
                for (int c = 0; c < 4; ++c) {
                    std::uint32_t keep = mixed(a[x * kLightLanes + c], b[x * kLightLanes + c], t);
                    std::uint32_t add =
                        mixed(a[x * kLightLanes + 4 + c], b[x * kLightLanes + 4 + c], t);
                    std::uint32_t byte = (expected[x] >> (8 * c)) & 255u;
                    // The kept and added parts are summed before the one truncating division. Byte
                    // 200 with keep 128 and add 6400 gives (25600 + 12800) / 256 = 150; byte 255
                    // with keep 256 and add 32640 gives 510, capped to 255 so that it cannot spill
                    // into the next byte.
                    out |= std::min(255u, (byte * keep + 2 * add) / 256) << (8 * c);
                }
                expected[x] = out;
            }
            platform::blendLight(pixels.data(), a.data(), b.data(), t, count);
            for (std::size_t x = 0; x < count; ++x)
                ASSERT_EQ(pixels[x], expected[x])
                    << "t " << t << ", pixel " << x << " of " << count;
        }
}

TEST(LightBlend, FullLightLeavesThePictureAndAlphaAlone) {
    std::vector<std::uint16_t> light(5 * kLightLanes);
    // Only the four keep lanes are set; the vector starts at zero, so nothing is added.
    for (std::size_t p = 0; p < 5; ++p) std::fill_n(&light[p * kLightLanes], 4, std::uint16_t{256});
    std::vector<std::uint32_t> pixels{0x12345678u, 0xFF000000u, 0x00FFFFFFu, 0x80808080u, 7u};
    std::vector<std::uint32_t> before = pixels;
    platform::blendLight(pixels.data(), light.data(), light.data(), 0, pixels.size());
    EXPECT_EQ(pixels, before);
}

}  // namespace
