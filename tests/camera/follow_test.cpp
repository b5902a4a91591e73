// The dead-zone follower and the shared shake.
#include "camera/CameraFollow.h"
#include "camera/cameraShake.h"
#include "camera_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/camera_noise.h"
#include "platform/render/virtual_camera.h"

namespace cameratest {
namespace {

using platform::Vec2;
using quimby::CameraFollow;

struct Step {
    const char* name;
    Vec2 target;
    // The longest distance the camera may travel in this one call, measured along the line of
    // movement and not per axis.
    float maxStep;
    Vec2 expected;
};

// Camera at the origin, dead zone half size (2, 1).
TEST(CameraFollowStep, DeadZoneAndSpeed) {
    // An axis moves once the target is at least the threshold away, and then heads for the target
    // itself, not for the edge of the zone. For (3, 4) with a step of 1 the distance is 5, so the
    // camera goes a fifth of the way on each axis: (0.6, 0.8).
    const Step rows[] = {
        {"inside on both axes", {1.99f, 0.99f}, 10, {0, 0}},
        {"exactly at the x threshold moves on x", {2, 0.5f}, 10, {2, 0}},
        {"exactly at the y threshold moves on y", {-1, -1}, 10, {0, -1}},
        {"left behind on the left", {-2.5f, 0}, 10, {-2.5f, 0}},
        {"no overshoot with a large step", {5, 3}, 100, {5, 3}},
        {"a straight line at most maxStep long", {3, 4}, 1, {0.6f, 0.8f}},
        {"one axis only, limited", {6, 0.2f}, 0.5f, {0.5f, 0}},
    };
    for (const Step& row : rows) {
        SCOPED_TRACE(row.name);
        const Vec2 got = CameraFollow::step({0, 0}, row.target, {2, 1}, row.maxStep);
        EXPECT_NEAR(got.x, row.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, row.expected.y, 1e-5f);
    }
}

TEST(CameraFollowStep, StopsOnAnAxisOnceBackInside) {
    Vec2 camera{0, 0};
    const Vec2 hero{10, 0};
    for (int i = 0; i < 100; ++i) camera = CameraFollow::step(camera, hero, {2, 1}, 0.3f);
    // Steps of 0.3 until the hero is within 2: the first stop inside is 8.1.
    EXPECT_NEAR(camera.x, 8.1f, 1e-4f);
}

// Half the view is 5 high and 5 * 1600 / 900 = 8.89 wide; less the offset (1, 0.5) that leaves
// (7.89, 4.5). The hero at x = 20 is outside on x and level on y.
TEST_F(CameraTest, ThresholdComesFromTheMainCameraAndTheOffset) {
    screen(1600, 900);
    platform::Entity* main = world->createEntity("Main Camera");
    main->setTag("MainCamera");
    main->addComponent<platform::Camera>()->orthographicSize = 5;
    platform::Entity* hero = world->createEntity("Hero");
    hero->addComponent<platform::Rigidbody2D>();
    hero->setPosition({20, 0});
    auto* follow = world->createEntity("Follower")->addComponent<CameraFollow>();
    follow->followObject = hero;
    follow->followOffset = {1, 0.5f};
    frames();
    EXPECT_NEAR(follow->threshold.x, 1600.0f * 5 / 900 - 1, 1e-4f);
    EXPECT_NEAR(follow->threshold.y, 4.5f, 1e-5f);
    // The test never assigns rb, so the follower has to take it from followObject itself.
    EXPECT_EQ(follow->rb.get(), hero->getComponent<platform::Rigidbody2D>());
    // One fixed step at speed 3: 0.06 toward the hero on x only.
    EXPECT_NEAR(follow->entity().position().x, 0.06f, 1e-4f);
    EXPECT_FLOAT_EQ(follow->entity().position().y, 0);
}

// The checks fall at 0.08 s and 0.12 s, on either side of the 0.1 s duration, so rounding at the
// exact end cannot decide the result.
TEST_F(CameraTest, ShakeSetsBothGainsThenOnlyTheAmplitudeBack) {
    platform::Entity* rig = world->createEntity("CM vcam");
    rig->addComponent<platform::VirtualCamera>();
    auto* noise = rig->addComponent<platform::CameraNoise>();
    noise->startSequence(quimby::cameraShake(noise, 2, 1.5f, 0.1));
    // No frame has run yet: the sequence must set both gains as soon as it is started.
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 1.5f);
    frames(4);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2);  // 0.08 s
    frames(2);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 1.5f);
}

}  // namespace
}  // namespace cameratest
