// A sprite drawn thousands of times larger than the screen still draws what the view shows
// (flipped and rotated too), from a picture no larger than the largest texture.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/texture_cache.h"
#include "render_fixture.h"

namespace {

using rendertest::Rgb;

struct Probe {
    int x, y;
    bool white;  // else black
};

struct LargeSprite {
    const char* what;
    float x;         // world position; orthographicSize 5 on 720 px: 72 px a unit
    float rotation;  // degrees, counter-clockwise
    bool flipX;
    std::vector<Probe> probes;
};

void PrintTo(const LargeSprite& c, std::ostream* os) {
    *os << c.what;
}

class LargeSprites : public rendertest::RenderWorld,
                     public testing::WithParamInterface<LargeSprite> {};

TEST_P(LargeSprites, DrawWhatTheViewShows) {
    const LargeSprite& c = GetParam();
    // Left half white, right half black, 100 px: one unit. Scaled 6000 times it is 432000 px
    // on the screen, one texture pixel about 105 screen pixels, so probes keep 140 px from
    // the edge between the halves.
    write(
        "sprites/half.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        R"(<rect width="50" height="100" fill="#ffffff"/><rect x="50" width="50" height="100" fill="#000000"/></svg>)");
    loadScene(R"([{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera",
                   "orthographicSize": 5, "backgroundColor": "#0000ff"}]},
                  {"name": "Wall", "position": [)" +
              std::to_string(c.x) + R"(, 0], "rotation": )" + std::to_string(c.rotation) +
              R"(, "scale": [6000, 6000], "components": [{"type": "SpriteRenderer",
                   "sprite": "sprites/half.svg", "flipX": )" +
              (c.flipX ? "true" : "false") + "}]}]");
    world().step(1.0 / 60.0);
    for (const Probe& p : c.probes) {
        Rgb got = pixel(p.x, p.y);
        std::string where = std::string(c.what) + " at " + std::to_string(p.x) + ", " +
                            std::to_string(p.y) + ": " + std::to_string(got.r) + " " +
                            std::to_string(got.g) + " " + std::to_string(got.b);
        EXPECT_LT(got.b - got.r, 40) << where << " shows the background";
        if (p.white)
            EXPECT_GT(got.r, 200) << where;
        else
            EXPECT_LT(got.r, 55) << where;
    }
    for (const platform::Rasterization& r : render().textures().rasterizations()) {
        EXPECT_LE(r.width, platform::SpriteTextureCache::kMaxTextureSize);
        EXPECT_LE(r.height, platform::SpriteTextureCache::kMaxTextureSize);
    }
}

// With the pivot at x = 4 (928 px) and a turn of 30 degrees, the edge between the halves
// crosses the top of the screen near x = 730 and the bottom near x = 1130.
INSTANTIATE_TEST_SUITE_P(
    Cases, LargeSprites,
    testing::Values(
        LargeSprite{"plain",
                    0,
                    0,
                    false,
                    {{400, 360, true}, {900, 360, false}, {5, 5, true}, {1275, 715, false}}},
        LargeSprite{"mirrored",
                    0,
                    0,
                    true,
                    {{400, 360, false}, {900, 360, true}, {5, 715, false}, {1275, 5, true}}},
        LargeSprite{"mirrored and turned",
                    4,
                    30,
                    true,
                    {{500, 360, false},
                     {1200, 360, true},
                     {950, 20, true},
                     {5, 5, false},
                     {5, 715, false},
                     {1275, 5, true},
                     {980, 715, false}}}));

}  // namespace
