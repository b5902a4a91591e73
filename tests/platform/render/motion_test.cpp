// Motion on screen: a body drawn between its physics steps moves every frame and the follow
// camera moves with it; the platformer height of the follow camera holds through jumps, rises
// to a ledge landed on, comes down with a fall and goes up with a launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "platform/render/height_hold.h"
#include "platform/render/virtual_camera.h"
#include "render_fixture.h"

namespace {

using platform::Vec2;

constexpr double kFrame = 1.0 / 60.0;

class Motion : public rendertest::RenderWorld {
  protected:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step(kFrame);
    }
    // The first column of row `y` whose red is strong, or -1.
    int firstRedColumn(int y) {
        std::vector<Uint32> row(1280);
        SDL_Rect at{0, y, 1280, 1};
        SDL_Renderer* r = render().renderer();
        SDL_RenderFlush(r);
        EXPECT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, row.data(), 1280 * 4), 0);
        for (int x = 0; x < 1280; ++x) {
            Uint32 v = row[static_cast<std::size_t>(x)];
            if (((v >> 16) & 255) > 200 && ((v >> 8) & 255) < 60) return x;
        }
        return -1;
    }
};

TEST_F(Motion, ARunningBodyAndWhatItCarriesAreDrawnFurtherEveryFrame) {
    writeSquare("sprites/red.svg", "#ff0000");
    loadScene(R"([
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0],
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "Runner", "position": [-4, 0], "components": [
         {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [3, 0], "freezeRotation": true}],
       "children": [{"name": "Look", "components": [{"type": "SpriteRenderer", "sprite": "sprites/red.svg"}]}]}
    ])");
    step(2);
    int before = firstRedColumn(360);
    ASSERT_GT(before, 0);
    for (int i = 0; i < 30; ++i) {
        step();
        const int edge = firstRedColumn(360);
        // 3 units a second at 72 pixels a unit: 3.6 pixels a frame.
        EXPECT_GE(edge - before, 2) << "frame " << i;
        EXPECT_LE(edge - before, 5) << "frame " << i;
        before = edge;
    }
}

TEST_F(Motion, TheFollowCameraMovesWithWhereTheBodyIsDrawn) {
    loadScene(R"([
      {"id": "hero", "name": "Hero", "components": [
         {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [3, 0], "freezeRotation": true}]},
      {"name": "Main Camera", "tag": "MainCamera",
       "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraBrain"}]},
      {"name": "Follow", "components": [
         {"type": "VirtualCamera", "follow": "hero", "orthographicSize": 5, "damping": [0, 0]}]}
    ])");
    platform::Entity* main = world().findByName("Main Camera");
    step(3);
    float before = main->position().x;
    for (int i = 0; i < 30; ++i) {
        step();
        EXPECT_NEAR(main->position().x - before, 3 * kFrame, 1e-3) << "frame " << i;
        before = main->position().x;
    }
}

// ------------------------------------------------------------------- the platformer height

// A floor with its top at y 0, a ledge from x 6 with its top at `ledgeTop`, a hero box of one
// unit under gravity, and a follow camera framing him in the middle of a view 10 units high:
// with the default band he may rise 3.5 over its middle and fall 2 under it in the air.
class PlatformHeight : public Motion {
  protected:
    void build(Vec2 heroAt, bool hold = true, float ledgeTop = 2) {
        loadScene(R"([
          {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider", "size": [60, 1]}]},
          {"name": "Ledge", "position": [16, )" +
                  std::to_string(ledgeTop - 5) +
                  R"(], "components": [{"type": "BoxCollider", "size": [20, 10]}]},
          {"id": "hero", "name": "Hero", "position": [)" +
                  std::to_string(heroAt.x) + ", " + std::to_string(heroAt.y) + R"(], "components": [
             {"type": "Rigidbody2D", "freezeRotation": true}, {"type": "BoxCollider", "size": [1, 1]}]},
          {"name": "Main Camera", "tag": "MainCamera",
           "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraBrain"}]},
          {"name": "Follow", "components": [
             {"type": "VirtualCamera", "follow": "hero", "orthographicSize": 5, "damping": [0, 0.3],
              "screenY": 0.5, "holdHeightInAir": )" +
                  std::string(hold ? "true" : "false") + "}]}]");
        hero_ = world().findByName("Hero");
        body_ = hero_->getComponent<platform::Rigidbody2D>();
        main_ = world().findByName("Main Camera");
        step(20);  // settled on the ground
    }
    float viewY() const { return main_->position().y; }
    float heroY() const { return body_->drawnPosition.y; }

    platform::Entity* hero_ = nullptr;
    platform::Rigidbody2D* body_ = nullptr;
    platform::Entity* main_ = nullptr;
};

struct BeatCase {
    const char* name;
    bool hold;
    float lowest, highest;  // the view's range over the jumps
};

class BeatJumps : public PlatformHeight, public testing::WithParamInterface<BeatCase> {};

TEST_P(BeatJumps, HoldTheViewOnlyWhenAskedTo) {
    const BeatCase c = GetParam();
    build({0, 0.5f}, c.hold);
    float low = viewY(), high = viewY(), top = heroY();
    for (int i = 0; i < 240; ++i) {
        if (i % 90 == 0) body_->velocity = {0, 7};  // a jump 2.5 high every 1.5 s
        step();
        low = std::min(low, viewY());
        high = std::max(high, viewY());
        top = std::max(top, heroY());
    }
    EXPECT_GT(top, 2.8f);
    EXPECT_GE(high - low, c.lowest);
    EXPECT_LE(high - low, c.highest);
}

INSTANTIATE_TEST_SUITE_P(All, BeatJumps,
                         testing::Values(BeatCase{"HeightHeld", true, 0, 0.02f},
                                         BeatCase{"FollowedWithoutTheHold", false, 1.5f, 3}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PlatformHeight, LandingOnALedgeRaisesTheViewToIt) {
    build({4, 0.5f});
    const float rest = viewY();
    body_->velocity = {3, 7.5f};  // up and onto the ledge, whose top is 2 higher
    for (int i = 0; i < 60 && !(body_->isSupported() && heroY() > 2); ++i) {
        step();
        EXPECT_NEAR(viewY(), rest, 1e-4f) << "held in the air, frame " << i;
    }
    ASSERT_GT(heroY(), 2.4f);
    body_->velocity = {};
    step(40);
    EXPECT_NEAR(viewY(), heroY(), 0.02f);
}

TEST_F(PlatformHeight, FallingOffALedgeBringsTheViewDownWithTheHero) {
    build({8, 4.5f}, true, 4);
    const float start = viewY();
    body_->velocity = {-3, 0};
    bool movedBeforeLanding = false;
    for (int i = 0; i < 160; ++i) {  // down after about 1.7 s
        step();
        EXPECT_GE(heroY(), viewY() - 2 - 1e-3f) << "kept over the band's bottom, frame " << i;
        if (!body_->isSupported() && viewY() < start - 0.5f) movedBeforeLanding = true;
    }
    EXPECT_TRUE(movedBeforeLanding);
    EXPECT_NEAR(heroY(), 0.5f, 0.02f);
    EXPECT_NEAR(viewY(), heroY(), 1e-3f);
}

TEST_F(PlatformHeight, ALaunchTakesTheViewUpPastTheBandAndALandingBringsItBack) {
    build({0, 0.5f});
    body_->velocity = {0, 14};  // about 10 high
    float high = viewY();
    for (int i = 0; i < 240; ++i) {  // down again after about 2.9 s
        step();
        EXPECT_LE(heroY(), viewY() + 3.5f + 1e-3f) << "kept under the band's top, frame " << i;
        high = std::max(high, viewY());
    }
    EXPECT_GT(high, 6);
    EXPECT_NEAR(heroY(), 0.5f, 0.02f);
    EXPECT_NEAR(viewY(), heroY(), 1e-3f);
}

// The rules of the held height alone, step by step (damping 0.3 s, band 3.5 over, 2 under).
TEST(HeightHold, FinishesALandingInTheAirButNeverHeadsBackAfterTheBandMovedIt) {
    platform::HeightFraming framing;
    framing.above = 3.5f;
    framing.below = 2;
    framing.damping = 0.3f;
    const float dt = 1.0f / 60;
    platform::HeightHold hold;
    float view = hold.frame(0, framing);
    // Lands 2 higher and jumps again at once: the view still goes all the way up.
    view = hold.step(view, 2, true, framing, dt);
    for (int i = 0; i < 60; ++i) view = hold.step(view, 2.5f + 0.01f * i, false, framing, dt);
    EXPECT_NEAR(view, 2, 0.011f);  // arrived, give or take the last hundredth
    EXPECT_FLOAT_EQ(hold.groundHeight(), 2);
    // Launched high: the view is taken up with him, then stays put while he comes down...
    view = hold.step(view, 8, false, framing, dt);
    EXPECT_FLOAT_EQ(view, 4.5f);
    for (int i = 0; i < 30; ++i) view = hold.step(view, 3, false, framing, dt);
    EXPECT_FLOAT_EQ(view, 4.5f);
    // ...until he falls under the band, and lands.
    view = hold.step(view, 1, false, framing, dt);
    EXPECT_FLOAT_EQ(view, 3);
    for (int i = 0; i < 60; ++i) view = hold.step(view, 1, true, framing, dt);
    EXPECT_NEAR(view, 1, 1e-3f);
}

}  // namespace
