// Tile maps with Tiled's flip flags, particle effects (play, stop, bursts, one-shot cycles),
// trails switched on and off, and the developer overlay.
#include <gtest/gtest.h>

#include <ostream>

#include "case_names.h"
#include "platform/core/tilemap.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "render_fixture.h"

namespace {

using rendertest::expectNear;
using rendertest::Rgb;

// Runs small scenes at a fixed 60 frames a second and checks them either through component state
// or through pixels of the drawn picture. Each test loads its JSON with the shared camera first,
// then steps the world, and only then looks at the result. Durations are therefore counted in
// frames: 15 frames are a quarter of a second.
constexpr double kFrame = 1.0 / 60.0;
const char* kCamera = R"({"name": "Main Camera", "tag": "MainCamera", "components": [
    {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#0000ff"}]})";

class Effects : public rendertest::RenderWorld {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().step(kFrame);
    }
};

// The bottom-right quarter has no field because no row of the table moves the white there; a row
// combining the horizontal and vertical flips would need one.
struct TileFlip {
    const char* what;
    std::uint32_t flags;
    Rgb topLeft, topRight, bottomLeft;
};

void PrintTo(const TileFlip& c, std::ostream* os) {
    *os << c.what;
}

class TileFlips : public Effects, public testing::WithParamInterface<TileFlip> {};

// One tile, white in its top-left quarter only, drawn over the cell at (0..2, 0..2).
TEST_P(TileFlips, TurnTheTileAsTiledDoes) {
    // SVG paints in document order, so the white quarter has to follow the full black square or it
    // would be covered.
    write(
        "tiles/corner.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        R"(<rect width="100" height="100" fill="#000000"/><rect width="50" height="50" fill="#ffffff"/></svg>)");
    const TileFlip& c = GetParam();
    // The single tile number carries both the picture and its flips: 1 selects the second tileset
    // entry, corner.svg, and the flags are ORed on top. The sum is unsigned, so to_string never
    // writes a minus sign.
    loadScene(std::string("[") + kCamera + R"(, {"name": "Map", "scale": [2, 2], "components": [
        {"type": "Tilemap", "columns": 1, "rows": 1, "tileset": ["", "tiles/corner.svg"],
         "tiles": [)" +
              std::to_string(1u | c.flags) + R"(]}, {"type": "TilemapRenderer"}]}])");
    frames(1);
    // The cell spans x 640..784 and y 216..360 on the screen; probe each quarter's middle.
    expectNear(pixel(676, 252), c.topLeft, 2, std::string(c.what) + ": top left");
    expectNear(pixel(748, 252), c.topRight, 2, std::string(c.what) + ": top right");
    expectNear(pixel(676, 324), c.bottomLeft, 2, std::string(c.what) + ": bottom left");
}

constexpr Rgb kW{255, 255, 255}, kK{0, 0, 0};
// The combined rows fix the order: diagonal first, then the other flip. For diagonal and vertical,
// the white stays top left and then drops to bottom left. The other way round it would go to
// bottom left and then, mirrored across the diagonal, end top right.
INSTANTIATE_TEST_SUITE_P(
    Flags, TileFlips,
    testing::Values(
        TileFlip{"plain", 0, kW, kK, kK},
        TileFlip{"horizontal", platform::Tilemap::kFlipHorizontal, kK, kW, kK},
        TileFlip{"vertical", platform::Tilemap::kFlipVertical, kK, kK, kW},
        // Diagonal is a mirror across the top-left to bottom-right line: that corner stays.
        TileFlip{"diagonal", platform::Tilemap::kFlipDiagonal, kW, kK, kK},
        TileFlip{"diagonal and horizontal (a quarter turn clockwise)",
                 platform::Tilemap::kFlipDiagonal | platform::Tilemap::kFlipHorizontal, kK, kW, kK},
        TileFlip{"diagonal and vertical (a quarter turn anticlockwise)",
                 platform::Tilemap::kFlipDiagonal | platform::Tilemap::kFlipVertical, kK, kK, kW}),
    testsupport::caseNames([](const TileFlip& c) { return c.what; }));

TEST_F(Effects, ParticlesPlayStopAndEndTheirCycle) {
    loadScene(std::string("[") + kCamera + R"(,
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 60,
         "burstCount": 5, "startLifetime": 0.5, "duration": 1, "loop": true}]},
      {"name": "Puff", "components": [{"type": "ParticleSystem", "emissionRate": 0, "burstCount": 8,
         "startLifetime": 0.2, "duration": 0.5, "loop": false}]}])");
    auto* sparks = world().findByName("Sparks")->getComponent<platform::ParticleSystem>();
    auto* puff = world().findByName("Puff")->getComponent<platform::ParticleSystem>();
    // Sparks has playOnAwake off, so these frames show that it stays idle until play() is called.
    frames(5);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_TRUE(sparks->particles().empty());
    sparks->play();
    frames(15);  // a quarter second: the burst and 15 more
    EXPECT_TRUE(sparks->isPlaying());
    // 60 a second for 0.25 s makes 15, plus the burst of 5. None has died yet, as each lives 0.5
    // s; the tolerance of 1 allows for rounding at a frame boundary.
    EXPECT_NEAR(static_cast<double>(sparks->particles().size()), 20, 1);
    sparks->stop();
    EXPECT_FALSE(sparks->isPlaying());
    // 31 frames are about 0.517 s, so even a particle made just before stop() has outlived its 0.5
    // s.
    frames(31);  // past the lifetime: all gone, none made
    EXPECT_TRUE(sparks->particles().empty());

    // By now 5 + 15 + 31 = 51 frames, or 0.85 s, have passed. That is more than Puff's duration
    // and lifetime together, 0.5 + 0.2 = 0.7 s, so its last particles are gone too.
    EXPECT_FALSE(puff->isPlaying()) << "a one-shot effect ends after its duration";
    EXPECT_TRUE(puff->particles().empty());
    puff->play();
    frames(1);
    // With an emission rate of 0 the burst is the only source, so the count is exact.
    EXPECT_EQ(puff->particles().size(), 8u);
}

TEST_F(Effects, ATrailGrowsWhileEmittingAndFadesWhenSwitchedOff) {
    loadScene(std::string("[") + kCamera +
              R"(, {"name": "Comet", "components": [{"type": "TrailRenderer", "time": 0.25}]}])");
    platform::Entity* comet = world().findByName("Comet");
    auto* trail = comet->getComponent<platform::TrailRenderer>();
    // Ten frames last 0.17 s, less than the trail's 0.25 s, so no point is old enough to vanish
    // before the count below.
    for (int i = 0; i < 10; ++i) {
        comet->setPosition({static_cast<float>(i) * 0.2f, 0});
        frames(1);
    }
    EXPECT_GE(trail->points().size(), 9u);
    trail->setEmitting(false);
    // The comet keeps moving so that a trail still emitting would gain points. These 20 frames
    // last 0.33 s, long enough for all the old ones to expire.
    for (int i = 10; i < 30; ++i) {
        comet->setPosition({static_cast<float>(i) * 0.2f, 0});
        frames(1);
    }
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(Effects, TheDeveloperOverlayOutlinesCollidersWhenSwitchedOn) {
    loadScene(std::string("[") + kCamera +
              R"(, {"name": "Crate", "components": [{"type": "BoxCollider", "size": [2, 2]}]}])");
    // The box's left edge is at x = -1: screen column 568.
    frames(1);
    expectNear(pixel(568, 360), {0, 0, 255}, 0, "off by default");
    render().toggleDeveloperOverlay();
    frames(1);
    Rgb edge = pixel(568, 360);
    // The limits are loose so that an outline blended with the blue background still counts as
    // green.
    EXPECT_GT(edge.g, 200) << "a green outline";
    EXPECT_LT(edge.b, 200);
}

}  // namespace
