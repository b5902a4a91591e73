// The follow camera set-ups driving the main camera: dead zone and damping, bounds from a
// polygon (swapped at run time), shake that is exactly still at amplitude 0, and the choice
// of the live set-up by priority.
#include <gtest/gtest.h>

#include "platform/physics/polygon_collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_confiner.h"
#include "platform/render/camera_noise.h"
#include "platform/render/impulse_source.h"
#include "platform/render/virtual_camera.h"
#include "render_fixture.h"

namespace {

using platform::Vec2;

constexpr double kFrame = 1.0 / 60.0;
// orthographicSize 5 on a 16:9 screen: the view is 17.78 x 10 units.
constexpr float kHalfWidth = 5.0f * 1280.0f / 720.0f;

class FollowCamera : public rendertest::RenderWorld {
  protected:
    // A hero, the main camera with its brain, and a follow camera set-up on the hero.
    void build(const std::string& vcamFields, const std::string& extra = "") {
        loadScene(R"([
          {"id": "hero", "name": "Hero", "position": [0, 0]},
          {"name": "Main Camera", "tag": "MainCamera", "position": [40, 40],
           "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraBrain"}]},
          {"name": "Follow", "components": [
             {"type": "VirtualCamera", "follow": "hero", "orthographicSize": 5)" +
                  vcamFields + "}" + extra + "]}" + R"(,
          {"id": "wide", "name": "Wide bounds", "components": [{"type": "PolygonCollider",
             "cameraBoundsOnly": true, "points": [[-10, -5], [30, -5], [30, 10], [-10, 10]]}]},
          {"id": "narrow", "name": "Narrow bounds", "components": [{"type": "PolygonCollider",
             "cameraBoundsOnly": true, "points": [[-2, -6], [12, -6], [12, 6], [-2, 6]]}]}
        ])");
        hero_ = world().findByName("Hero");
        main_ = world().findByName("Main Camera");
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step(kFrame);
    }
    Vec2 view() const { return main_->position(); }

    platform::Entity* hero_ = nullptr;
    platform::Entity* main_ = nullptr;
};

TEST_F(FollowCamera, StandsStillInsideTheDeadZoneAndKeepsTheHeroAtItsEdge) {
    // A dead zone 0.2 of the screen wide (3.56 units) and high (2 units) around the centre.
    build(R"(, "damping": [0, 0], "deadZoneWidth": 0.2, "deadZoneHeight": 0.2)");
    EXPECT_EQ(view(), Vec2(0, 0)) << "the first frame frames the hero at once";
    const float dz = 0.2f * kHalfWidth;
    struct Move {
        Vec2 hero;
        Vec2 camera;
    };
    const Move moves[] = {
        {{1.5f, 0.9f}, {0, 0}},          // inside on both axes
        {{-1.7f, -0.9f}, {0, 0}},        // inside on the other side
        {{5, 2}, {5 - dz, 1}},           // out on both: the hero sits on the edges
        {{5 - 2 * dz, 1}, {5 - dz, 1}},  // back across to the other edge, exactly
        {{-10, 1}, {-10 + dz, 1}},       // out on the left
    };
    for (const Move& m : moves) {
        hero_->setPosition(m.hero);
        step();
        EXPECT_NEAR(view().x, m.camera.x, 1e-4f) << "hero at " << m.hero.x << ", " << m.hero.y;
        EXPECT_NEAR(view().y, m.camera.y, 1e-4f) << "hero at " << m.hero.x << ", " << m.hero.y;
    }
}

TEST_F(FollowCamera, DampingClosesMostOfTheGapInItsTime) {
    build(R"(, "damping": [1, 0.5])");
    hero_->setPosition({10, 10});
    step(15);  // a quarter second: well on the way, not there
    EXPECT_GT(view().x, 3);
    EXPECT_LT(view().x, 9);
    step(45);  // one second in all: 99 % of the way on x, all but nothing on y
    EXPECT_NEAR(view().x, 9.9f, 0.05f);
    EXPECT_NEAR(view().y, 10, 0.01f);
}

TEST_F(FollowCamera, StaysInsideItsBoundsAndTakesNewBoundsAtOnce) {
    build(R"(, "damping": [0, 0])", R"(, {"type": "CameraConfiner", "boundingShape": "wide"})");
    struct Case {
        Vec2 hero;
        Vec2 camera;
    };
    const Case wide[] = {
        {{5, 2}, {5, 2}},                      // room all round
        {{100, 2}, {30 - kHalfWidth, 2}},      // clamped on the right
        {{-100, -50}, {-10 + kHalfWidth, 0}},  // bottom-left corner
        {{10, 50}, {10, 5}},                   // top
    };
    for (const Case& c : wide) {
        hero_->setPosition(c.hero);
        step();
        EXPECT_NEAR(view().x, c.camera.x, 1e-3f) << "hero at " << c.hero.x << ", " << c.hero.y;
        EXPECT_NEAR(view().y, c.camera.y, 1e-3f) << "hero at " << c.hero.x << ", " << c.hero.y;
    }
    // Narrower than the view (14 < 17.8 wide): centred across; 12 tall: 1 unit of play.
    auto* confiner = world().findByName("Follow")->getComponent<platform::CameraConfiner>();
    confiner->boundingShape =
        world().findByName("Narrow bounds")->getComponent<platform::PolygonCollider>();
    hero_->setPosition({0, 3});
    step();
    EXPECT_NEAR(view().x, 5, 1e-3f);
    EXPECT_NEAR(view().y, 1, 1e-3f);
}

TEST_F(FollowCamera, NoiseAtAmplitudeZeroLeavesTheViewStill) {
    build(
        R"(, "damping": [0, 0])",
        R"(, {"type": "CameraNoise", "amplitudeGain": 0, "frequencyGain": 5, "positionAmplitude": [2, 2]})");
    auto* noise = world().findByName("Follow")->getComponent<platform::CameraNoise>();
    hero_->setPosition({3, 1});
    step();
    const Vec2 still = view();
    for (int i = 0; i < 30; ++i) {
        step();
        ASSERT_EQ(view(), still) << "frame " << i;
    }
    noise->amplitudeGain = 1;  // a shake moves it...
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        step();
        moved = moved || !(view() == still);
    }
    EXPECT_TRUE(moved);
    noise->amplitudeGain = 0;  // ...and ending it puts it back exactly
    step();
    EXPECT_EQ(view(), still);
}

TEST_F(FollowCamera, AnImpulseJoltsTheListeningCameraAndDiesAway) {
    build(R"(, "damping": [0, 0])", R"(, {"type": "ImpulseListener"})");
    auto* source = main_->addComponent<platform::ImpulseSource>();
    const Vec2 still = view();
    source->generateImpulse(Vec2{0, -5});
    step();
    EXPECT_LT(view().y, still.y - 0.1f);
    step(30);  // longer than the kick lasts
    EXPECT_EQ(view(), still);
}

TEST_F(FollowCamera, TheActiveSetUpOfHighestPriorityDrivesTheMainCamera) {
    build(R"(, "damping": [0, 0], "priority": 10)");
    platform::Entity* other = world().createEntity("Boss view");
    other->setPosition({50, 7});
    auto* boss = other->addComponent<platform::VirtualCamera>();
    boss->priority = 20;
    boss->orthographicSize = 8;
    step();
    EXPECT_EQ(view(), Vec2(50, 7));
    EXPECT_FLOAT_EQ(main_->getComponent<platform::Camera>()->orthographicSize, 8);
    other->setActive(false);  // the level swaps back to the follow set-up
    step();
    EXPECT_EQ(view(), hero_->position());
    EXPECT_FLOAT_EQ(main_->getComponent<platform::Camera>()->orthographicSize, 5);
}

}  // namespace
