// Sprite pictures as the frame makes and copies them: at the exact pixel size they are drawn
// at (scale and zoom, both axes), copied 1:1 and one renderer call per atlas page and blend
// mode, opaque ones without blending, nothing made or copied for what is off the view, sizes
// in motion drawn from a few steps until they settle, pages emptied for new pictures when
// full, soft discs at the particles' own size, and every listed kind on its list while enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_names.h"
#include "platform/core/content.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/render/tilemap_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/virtual_camera.h"
#include "render_fixture.h"

namespace {

using platform::SpriteCopy;

// The default size of 5 makes 720 screen pixels 10 units high, so one unit is 72 pixels, the
// number most checks below are built on. The blue background lets a pixel check tell bare
// background from a faded or see-through copy.
std::string camera(float orthographicSize = 5) {
    return R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera",
               "orthographicSize": )" +
           std::to_string(orthographicSize) + R"(, "backgroundColor": "#0000ff"}]})";
}

// `fields` is pasted as it stands after the type and a comma, so it must hold at least one `"key":
// value` pair and end without a comma. `scale` is JSON text too, and `name` is not escaped.
std::string sprite(const std::string& name, float x, float y, const std::string& fields,
                   const std::string& scale = "[1, 1]") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "scale": )" + scale +
           R"(, "components": [{"type": "SpriteRenderer", )" + fields + "}]}";
}

// The pictures are written before a test's first call of `world()`, which builds the content on
// this folder. Red and green cover their whole square and so are opaque; the ring's circle, of
// radius 40 in a 100-pixel square, leaves the corners transparent.
class Pictures : public rendertest::RenderWorld {
  protected:
    Pictures() {
        writeSquare("sprites/red.svg", "#ff0000");
        writeSquare("sprites/green.svg", "#00ff00");
        write("sprites/ring.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
              R"(<circle cx="50" cy="50" r="40" fill="#ffffff"/></svg>)");
    }
    // A step draws as well: the tests read what the cache made right after it, without a drawing
    // of their own.
    void frame() { world().step(1.0 / 60.0); }
    // The copies one drawing of the frame makes.
    std::vector<SpriteCopy> copies() {
        std::vector<SpriteCopy> out;
        // The batch keeps a pointer to this local vector, so recording has to be switched off
        // again before the return, or later drawings would write to a vector that is gone.
        platform::SpriteBatch::recordInto(&out);
        // This draws the world again without stepping it, so positions, scales and particles are
        // those of the last frame. It also adds to the renderer's call count, which is why tests
        // read that count before calling `copies()`.
        render().draw(world());
        platform::SpriteBatch::recordInto(nullptr);
        return out;
    }
    const platform::SpriteTextureCache& cache() { return render().textures(); }
    // Exact comparison of floats works here because an exact picture has whole pixels on both
    // sides. Only the sizes are compared, not where the copy lands.
    static bool oneToOne(const SpriteCopy& c) {
        return c.quad.source.w == c.quad.dest.w && c.quad.source.h == c.quad.dest.h;
    }
};

// `scale` is JSON text handed to `sprite()`; `width` and `height` are the pixels expected on the
// screen, positive for a mirrored sprite too.
struct SizeCase {
    const char* what;
    float orthographicSize;
    const char* scale;
    int width, height;
};

class PictureSizes : public Pictures, public testing::WithParamInterface<SizeCase> {};

// The expected size is the scale times 720 / (2 * orthographicSize). At 2.663 a unit is 720 /
// 5.326 = 135.19 pixels, made as 135; at 5 a scale of [1.5, 0.5] gives 108 by 36. The picture made
// and the copy drawn must both have that size, or the copy would be stretched.
TEST_P(PictureSizes, AreTheDrawnSizeInWholePixels) {
    const SizeCase& c = GetParam();
    loadScene("[" + camera(c.orthographicSize) + ", " +
              sprite("Red", 0, 0, R"("sprite": "sprites/red.svg")", c.scale) + "]");
    frame();
    // Fatal on purpose, since the next lines index the first entry.
    ASSERT_EQ(cache().rasterizationCount(), 1);
    EXPECT_EQ(cache().rasterizations()[0].width, c.width);
    EXPECT_EQ(cache().rasterizations()[0].height, c.height);
    auto made = copies();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(oneToOne(made[0]));
    EXPECT_EQ(made[0].quad.dest.w, static_cast<float>(c.width));
    EXPECT_EQ(made[0].quad.dest.h, static_cast<float>(c.height));
}

// A 100-pixel square is one unit; 720 screen pixels are 2 * orthographicSize units.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureSizes,
    testing::Values(SizeCase{"one unit at 72 pixels", 5, "[1, 1]", 72, 72},
                    SizeCase{"scaled unevenly", 5, "[1.5, 0.5]", 108, 36},
                    SizeCase{"mirrored by a negative scale", 5, "[-1, 1]", 72, 72},
                    SizeCase{"zoomed to a fraction of a pixel", 2.663f, "[1, 1]", 135, 135},
                    SizeCase{"zoomed out", 20, "[1, 1]", 18, 18}),
    testsupport::caseNames([](const SizeCase& c) { return c.what; }));

TEST_F(Pictures, AStillSceneIsCopied1To1InOneCallPerPageAndBlendMode) {
    std::string entities = "[" + camera();
    // Eight columns from x = -4 to 3 and five rows from y = -2 to 2, all inside a view about 17.8
    // units wide and 10 high, so none of the 40 is left out as off the view.
    for (int i = 0; i < 40; ++i)
        entities += ", " + sprite("Ring " + std::to_string(i), static_cast<float>(i % 8) - 4,
                                  static_cast<float>(i / 8) - 2,
                                  std::string(R"("sprite": "sprites/)") +
                                      (i % 2 ? "ring" : "green") + R"(.svg")");
    loadScene(entities + "]");
    frame();
    // The count runs on over all drawings, `frame()` included, so only the difference across
    // `copies()` belongs to one drawing.
    long before = render().spriteBatchCalls();
    auto made = copies();
    ASSERT_EQ(made.size(), 40u);
    for (const SpriteCopy& c : made) EXPECT_TRUE(oneToOne(c));
    EXPECT_TRUE(std::all_of(made.begin(), made.end(), [&](const SpriteCopy& c) {
        return c.texture == made[0].texture;
    })) << "both pictures share a page";
    // Rings and opaque squares alternate in the drawing order: each is a run of its own.
    EXPECT_EQ(render().spriteBatchCalls() - before, 40);
    // The sprites share one layer order, so this also relies on them being drawn in scene order:
    // even ones green and opaque, odd ones rings.
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i].blend, i % 2 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE) << i;
}

// Forty different values of `orderInLayer` alone must not split the batch: the page and blend mode
// stay the same from one copy to the next, so all 40 go out in one call.
TEST_F(Pictures, OneBlendModeOnOnePageIsOneRendererCall) {
    std::string entities = "[" + camera();
    for (int i = 0; i < 40; ++i)
        entities += ", " + sprite("Ring " + std::to_string(i), static_cast<float>(i % 8) - 4,
                                  static_cast<float>(i / 8) - 2,
                                  std::string(R"("sprite": "sprites/ring.svg", "orderInLayer": )") +
                                      std::to_string(i));
    loadScene(entities + "]");
    frame();
    long before = render().spriteBatchCalls();
    EXPECT_EQ(copies().size(), 40u);
    EXPECT_EQ(render().spriteBatchCalls() - before, 1);
}

// Blending is skipped only when both the picture and the tint are opaque. Each of the other two
// sprites breaks one of these conditions: "Faded" by its tint, "Round" by its transparent corners.
TEST_F(Pictures, OnlyFullyOpaquePicturesWithAnOpaqueTintSkipBlending) {
    loadScene("[" + camera() + ", " + sprite("Opaque", -3, 0, R"("sprite": "sprites/red.svg")") +
              ", " +
              sprite("Faded", 0, 0, R"("sprite": "sprites/red.svg", "color": [1, 1, 1, 0.5])") +
              ", " + sprite("Round", 3, 0, R"("sprite": "sprites/ring.svg")") + "]");
    frame();
    auto made = copies();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].blend, SDL_BLENDMODE_NONE);
    EXPECT_EQ(made[1].blend, SDL_BLENDMODE_BLEND);
    // An alpha of 0.5 is 127.5 of 255, rounded up to 128.
    EXPECT_EQ(made[1].quad.tint.a, 128);
    EXPECT_EQ(made[2].blend, SDL_BLENDMODE_BLEND);
    // Three units left of the middle is 640 - 216 = 424. The faded red over blue keeps about half
    // of each, 128 red and 127 blue, hence the tolerance of 2 there and 0 for the opaque copy.
    rendertest::expectNear(pixel(640 - 3 * 72, 360), {255, 0, 0}, 0, "opaque copy");
    rendertest::expectNear(pixel(640, 360), {128, 0, 128}, 2, "faded copy over blue");
}

// The view reaches about 8.9 units to each side, while the far sprites start at x = 30. They all
// name the ring, so a single ring among the pictures made would show that something off the view
// was rasterized.
TEST_F(Pictures, NothingOffTheViewIsMadeOrCopied) {
    std::string entities = "[" + camera();
    for (int i = 0; i < 200; ++i)
        entities += ", " + sprite("Far " + std::to_string(i), 30.0f + static_cast<float>(i), 0,
                                  R"("sprite": "sprites/ring.svg")");
    entities += ", " + sprite("Near", 0, 0, R"("sprite": "sprites/red.svg")") + "]";
    loadScene(entities);
    frame();
    EXPECT_EQ(copies().size(), 1u);
    ASSERT_EQ(cache().rasterizationCount(), 1);
    EXPECT_EQ(cache().rasterizations()[0].file, "sprites/red.svg");
}

// At 72 pixels a unit the size grows by 1.2 pixels a frame, so every frame asks for a whole-pixel
// size not seen before. Making each one exactly would cost 60 pictures.
TEST_F(Pictures, ASizeInMotionIsDrawnFromStepsAndMadeExactOnceItSettles) {
    loadScene("[" + camera() + ", " + sprite("Grows", 0, 0, R"("sprite": "sprites/ring.svg")") +
              "]");
    frame();
    platform::Entity* grows = world().findByName("Grows");
    // Twice the size over 60 frames: a new size every frame.
    for (int i = 1; i <= 60; ++i) {
        float s = 1 + static_cast<float>(i) / 60;
        grows->setLocalScale({s, s});
        frame();
    }
    // Taken before the two still frames, because those add the exact picture. The last frame of
    // the loop already drew at scale 2, so the frames after it are the ones that find the size
    // unchanged.
    int moving = cache().rasterizationCount();
    EXPECT_LE(moving, 1 + 9) << "the first size and the steps of an octave, not 60 sizes";
    frame();  // the size held still for a frame: now exactly
    frame();
    EXPECT_EQ(cache().rasterizationCount(), moving + 1);
    // The newest picture is the exact one: twice 72 pixels.
    EXPECT_EQ(cache().rasterizations().back().width, 144);
    auto made = copies();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(oneToOne(made[0]));
}

// No frame runs before the loop, so its first pass makes the first picture. The scales differ by
// 1.5 pixels at most and come back every second frame, though neither is ever held for two frames
// running.
TEST_F(Pictures, ASizeThatSwapsWithANeighbourSettlesOnBoth) {
    loadScene("[" + camera() + ", " + sprite("Bobs", 0, 0, R"("sprite": "sprites/ring.svg")") +
              "]");
    platform::Entity* bobs = world().findByName("Bobs");
    for (int i = 0; i < 6; ++i) {
        float s = i % 2 ? 73.5f / 72 : 1;  // 72 and 73 pixels, frame by frame
        bobs->setLocalScale({s, s});
        frame();
    }
    // Six frames, two pictures: each size is made once and found again when it returns, with no
    // step picture made in between.
    EXPECT_EQ(cache().rasterizationCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto made = copies();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(oneToOne(made[0])) << "at " << made[0].quad.dest.w << " pixels";
        bobs->setLocalScale({73.5f / 72, 73.5f / 72});
    }
}

// No speed and no emission rate leave just the burst of three, resting at the emitter in the
// middle of the screen, and a lifetime of 10 seconds outlasts the test. Equal start and end
// colours keep them white.
TEST_F(Pictures, SoftParticlesAreDiscsOfTheirOwnSize) {
    loadScene("[" + camera() + R"(, {"name": "Sparks", "components": [{"type": "ParticleSystem",
        "startSize": 0.25, "startSpeed": 0, "emissionRate": 0, "burstCount": 3,
        "startLifetime": 10, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 1]}]}])");
    frame();
    auto made = copies();
    ASSERT_EQ(made.size(), 3u);
    for (const SpriteCopy& c : made) {
        EXPECT_TRUE(oneToOne(c));
        EXPECT_EQ(c.quad.dest.w, 18.0f);  // a quarter of 72 pixels
    }
    rendertest::expectNear(pixel(640, 360), {255, 255, 255}, 2, "a particle's middle");
    // A disc 18 pixels wide has a radius of 9, and a point 8 pixels off on both axes is about 11.3
    // away, so the blue background shows there. The tolerance of 40 leaves room for a soft edge.
    rendertest::expectNear(pixel(640 + 8, 360 + 8), {0, 0, 255}, 40, "its corner");
}

TEST_F(Pictures, AFullAtlasEmptiesAPageNotDrawnThisFrame) {
    // A cache of the test's own with 64-pixel pages, so a few small pictures fill it. Its counts
    // are apart from those of the world's cache.
    platform::SpriteTextureCache small(render().renderer(), 64);
    // The return type is deduced as a value, so the frame is copied and does not depend on the
    // handle returned by `loadSprite`.
    auto frameOf = [&](const char* file) {
        return *platform::loadSprite(world().content(), file).get();
    };
    platform::SpriteFrame red = frameOf("sprites/red.svg"), ring = frameOf("sprites/ring.svg");
    // Eight 64-pixel pages hold 32 pictures of about 30 x 30: 40 of them need pages emptied.
    // Each is asked for in two frames running, as a picture that is kept on the screen.
    std::int64_t frame = 0;
    // Each `i` below 40 gives a different picture: its three lowest bits choose the file and two
    // orientation flags, and the height drops by one every eight. For 13 that is red, flags false
    // and true, height 29.
    auto show = [&](int i) {
        const platform::SpriteFrame& f = i % 2 ? red : ring;
        platform::SpriteOrientation o{(i / 2) % 2 == 1, (i / 4) % 2 == 1, false};
        int height = 30 - i / 8;
        // The frame number rises after each request, so pages used for earlier pictures count as
        // not drawn in the current frame and may be emptied.
        for (int twice = 0; twice < 2; ++twice) {
            ASSERT_NE(small.get(f, 30, height, o).texture, nullptr) << i;
            small.endFrame(++frame);
        }
    };
    for (int i = 0; i < 40; ++i) show(i);
    int made = small.rasterizationCount();
    // Each picture was asked for twice but made once: the second request finds it in the cache.
    EXPECT_EQ(made, 40);
    // With its border a picture is 32 wide and 28 to 32 high, so a 64-pixel page holds two by two,
    // and eight pages hold 32.
    EXPECT_LE(small.textureCount(), 32u);
    EXPECT_LE(small.atlas().pageCount(), platform::SpriteAtlas::kMaxSharedPages);
    // The ones whose page was emptied are made again when they come back.
    for (int i = 0; i < 40; ++i) show(i);
    EXPECT_GT(small.rasterizationCount(), made);
    EXPECT_LE(small.textureCount(), 32u);
}

TEST_F(Pictures, EveryListedKindIsOnItsListWhileEnabled) {
    loadScene("[" + camera() + R"(, {"name": "All", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/red.svg"}, {"type": "Light2D"},
        {"type": "ParticleSystem"}, {"type": "TrailRenderer"}, {"type": "VirtualCamera"},
        {"type": "Tilemap"}, {"type": "TilemapRenderer"}]}])");
    platform::Entity* all = world().findByName("All");
    // The static type of the pointer picks the list to search. A null pointer is found on no list,
    // so the first `check(true)` also proves that each component it asks for exists.
    auto listed = [&](auto* component) {
        using T = std::remove_pointer_t<decltype(component)>;
        const auto& list = render().listed<T>();
        return std::find(list.begin(), list.end(), component) != list.end();
    };
    auto check = [&](bool on, const char* when) {
        EXPECT_EQ(listed(all->getComponent<platform::SpriteRenderer>()), on) << when;
        EXPECT_EQ(listed(all->getComponent<platform::Light2D>()), on) << when;
        EXPECT_EQ(listed(all->getComponent<platform::ParticleSystem>()), on) << when;
        EXPECT_EQ(listed(all->getComponent<platform::TrailRenderer>()), on) << when;
        EXPECT_EQ(listed(all->getComponent<platform::VirtualCamera>()), on) << when;
        EXPECT_EQ(listed(all->getComponent<platform::TilemapRenderer>()), on) << when;
    };
    check(true, "enabled");
    auto* v = all->getComponent<platform::VirtualCamera>();
    std::uint64_t first = v->activation();
    // Switching off the entity must take its components off the lists although none of them was
    // disabled itself.
    all->setActive(false);
    check(false, "deactivated");
    all->setActive(true);
    check(true, "active again");
    EXPECT_GT(v->activation(), first) << "a later enabling counts as later";
    // Here the entity stays active and one component alone is disabled.
    all->getComponent<platform::SpriteRenderer>()->setEnabled(false);
    EXPECT_FALSE(listed(all->getComponent<platform::SpriteRenderer>()));
    EXPECT_TRUE(listed(world().findByName("Main Camera")->getComponent<platform::Camera>()));
}

}  // namespace
