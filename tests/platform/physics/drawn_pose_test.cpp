// Where bodies are drawn: between their last two steps at any frame rate, never smeared across
// a teleport, with their children, still while the game clock is; and when a body counts as
// standing on something.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_util.h"
#include "platform/physics/drawn_pose.h"

namespace physics_test {
namespace {

using platform::drawnPosition;
using platform::drawnTransform;

constexpr float kSpeed = 6;  // units per second: 0.12 a step

// The parameter is the length of a frame in seconds.
class DrawnPace : public ::testing::TestWithParam<double> {};

// The simulation moves in whole steps (none at all in some frames); the picture moves every
// frame by the same amount, one step behind the simulated time.
TEST_P(DrawnPace, MovesEveryFrameByTheSameAmount) {
    const double frame = GetParam();
    PhysicsWorld w;
    auto* e = w.mover("Mover", {0, 0}, {1, 1}, {kSpeed, 0});
    float before = 0;
    for (int i = 1; i <= 120; ++i) {
        w.world.step(frame);
        const double t = w.world.time().gameTime();
        const float drawn = drawnPosition(*e).x;
        // Whole steps finished by now. The small addition keeps a quotient that rounding left just
        // under a whole number from being cut down by one. At t = 0.05 the quotient is 2.5, so two
        // steps are done and the body is at 0.24, while it is drawn at 6 * (0.05 - 0.02) = 0.18.
        const float steps = std::floor(static_cast<float>(t / 0.02) + 1e-4f);
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_NEAR(e->position().x, steps * kSpeed * 0.02f, 1e-3f) << "simulated in whole steps";
        EXPECT_FLOAT_EQ(bodyOf(e).drawnPosition.x, drawn) << "the watchable copy";
        // The picture first moves once 0.02 s have passed. A full frame's movement can be expected
        // only when the previous frame was already beyond that point, which holds from 0.04 on at
        // each of the tested rates.
        if (t >= 0.04) {
            EXPECT_NEAR(drawn, kSpeed * (t - 0.02), 1e-3f);
            EXPECT_NEAR(drawn - before, kSpeed * frame, 1e-3f);
        }
        // The picture lies between two finished steps and is not extrapolated, so it may never run
        // ahead of the simulated position.
        EXPECT_LE(drawn, e->position().x + 1e-5f);
        before = drawn;
    }
}

// The rates cover the different mixes of frames and steps: at 1/60 and 1/144 some frames have no
// step, 1/50 is exactly one step long, and at 1/30 a frame has one or two.
INSTANTIATE_TEST_SUITE_P(FrameSteps, DrawnPace,
                         ::testing::Values(1.0 / 60, 1.0 / 144, 1.0 / 50, 1.0 / 30));

// Moves its entity in late update (after the frame's steps, before drawing) when armed.
class LateMover : public platform::Component {
  public:
    Vec2 to;
    bool armed = false;
    void lateUpdate() override {
        if (!armed) return;
        entity().setPosition(to);
        // Disarmed after a single use. Left armed, it would put the entity back at the same place
        // every frame and hide whether it moves on from there.
        armed = false;
    }
};

// The moments at which a body can be teleported relative to the frame: outside it, after its steps
// but before it is drawn, and outside it with the velocity cleared as well.
enum class Teleport { BetweenFrames, InLateUpdate, Respawn };

struct TeleportCase {
    const char* name;
    Teleport how;
};

class Teleported : public ::testing::TestWithParam<TeleportCase> {};

TEST_P(Teleported, IsDrawnAtItsNewPlaceAndNeverBetween) {
    PhysicsWorld w;
    auto* e = w.mover("Mover", {0, 0}, {1, 1}, {kSpeed, 0});
    auto* late = e->addComponent<LateMover>();
    // Seventeen frames are about 0.2833 s, or 14 whole steps and a sixth of the next. The body is
    // therefore being drawn between two different positions when the teleport comes.
    for (int i = 0; i < 17; ++i) w.world.step(1.0 / 60);  // mid-way between two steps
    // Far from the old place, at x of about 1.7, so even a slight blend of old and new falls
    // clearly below 100.
    const Vec2 far{100, 5};
    switch (GetParam().how) {
        case Teleport::BetweenFrames:
            e->setPosition(far);
            // Checked before any further step or frame: the write itself must drop the old
            // position from the picture.
            EXPECT_EQ(drawnPosition(*e), far);
            break;
        case Teleport::Respawn:
            e->setPosition(far);
            // With no velocity left the body stays at x = 100, so the two bounds in the loop below
            // meet and the drawn x has to be exactly that.
            bodyOf(e).velocity = {};
            break;
        case Teleport::InLateUpdate:
            late->to = far;
            late->armed = true;
            w.world.step(1.0 / 60);
            EXPECT_EQ(bodyOf(e).drawnPosition, far) << "drawn where it was put";
            break;
    }
    for (int i = 0; i < 12; ++i) {
        w.world.step(1.0 / 60);
        const Vec2 drawn = drawnPosition(*e);
        // The body only moves right after the teleport, so a drawn x below 100 can only come from
        // mixing in the place it left. The upper bound again rules out running ahead.
        EXPECT_GE(drawn.x, far.x) << "frame " << i;
        EXPECT_LE(drawn.x, e->position().x) << "frame " << i;
        EXPECT_FLOAT_EQ(drawn.y, far.y) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(All, Teleported,
                         ::testing::Values(TeleportCase{"BetweenFrames", Teleport::BetweenFrames},
                                           TeleportCase{"InLateUpdate", Teleport::InLateUpdate},
                                           TeleportCase{"Respawn", Teleport::Respawn}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(DrawnPose, ANewBodyIsDrawnWhereItIs) {
    PhysicsWorld w;
    w.steps(3);
    // A frame of half a step puts the clock between steps. The body made now has no earlier step
    // to blend from, and must not be drawn from some default place such as the origin.
    w.world.step(0.01);
    auto* e = w.mover("Late", {4, 2}, {1, 1}, {kSpeed, 0});
    EXPECT_EQ(drawnPosition(*e), Vec2(4, 2));
    EXPECT_EQ(bodyOf(e).drawnPosition, Vec2(4, 2));
}

TEST(DrawnPose, ChildrenAreCarriedAndTurnedWithTheirBody) {
    PhysicsWorld w;
    auto* runner = w.mover("Runner", {0, 0}, {1, 1}, {kSpeed, 0});
    platform::Entity* hat = w.world.createEntity("Hat");
    hat->setParent(runner);
    hat->setLocalPosition({0, 1});
    platform::Entity* feather = w.world.createEntity("Feather");
    feather->setParent(hat);
    feather->setLocalPosition({0.5f, 0});
    auto* wheel = w.mover("Wheel", {10, 0}, {1, 1}, {0, 0});
    // The rotation has to be freed before the angular velocity can turn this body.
    bodyOf(wheel).freezeRotation = false;
    bodyOf(wheel).angularVelocity = 90;
    platform::Entity* spoke = w.world.createEntity("Spoke");
    spoke->setParent(wheel);
    spoke->setLocalPosition({2, 0});
    float turned = 0;
    for (int i = 0; i < 30; ++i) {
        w.world.step(1.0 / 60);
        SCOPED_TRACE("frame " + std::to_string(i));
        const Vec2 body = drawnPosition(*runner);
        EXPECT_NEAR(drawnPosition(*hat).x, body.x, 1e-5f);
        EXPECT_NEAR(drawnPosition(*hat).y, body.y + 1, 1e-5f);
        EXPECT_NEAR(drawnPosition(*feather).x, body.x + 0.5f, 1e-5f);
        const platform::Transform2D hub = drawnTransform(*wheel);
        const float a = hub.rotation * 3.14159265f / 180;
        const platform::Transform2D end = drawnTransform(*spoke);
        // The angles are in degrees, hence the conversion above. A point at local (2, 0) lies at
        // the hub plus 2 (cos a, sin a): at 30 degrees that is about (1.73, 1). Using the drawn
        // hub and not the simulated one shows that children follow the picture.
        EXPECT_NEAR(end.position.x, hub.position.x + 2 * std::cos(a), 1e-3f);
        EXPECT_NEAR(end.position.y, hub.position.y + 2 * std::sin(a), 1e-3f);
        EXPECT_NEAR(end.rotation, hub.rotation, 1e-3f);
        // The first two frames are skipped because the picture starts one step late: the second
        // frame turns it only about 1.2 degrees, and from the third on it is the full 90 / 60 =
        // 1.5.
        if (i > 1) {
            EXPECT_NEAR(hub.rotation - turned, 90.0f / 60, 0.05f) << "turns every frame";
        }
        turned = hub.rotation;
    }
}

TEST(DrawnPose, StandsStillWhileTheGameClockDoes) {
    PhysicsWorld w;
    auto* e = w.mover("Mover", {0, 0}, {1, 1}, {kSpeed, 0});
    for (int i = 0; i < 7; ++i) w.world.step(1.0 / 60);
    // Seven frames end between two steps, so holding still here means keeping a blended position
    // and not snapping to the nearest step.
    const Vec2 paused = drawnPosition(*e);
    w.world.time().timeScale = 0;
    for (int i = 0; i < 5; ++i) {
        w.world.step(1.0 / 60);
        EXPECT_EQ(drawnPosition(*e), paused);
    }
    w.world.time().timeScale = 1;
    w.world.step(1.0 / 60);
    // The first frame after the pause moves the picture by one frame's worth, 0.1. The five frames
    // spent paused must not be caught up.
    EXPECT_NEAR(drawnPosition(*e).x - paused.x, kSpeed / 60, 1e-3f);
}

TEST(DrawnPose, AStepOutsideTheFrameIsDrawnWhereItLeftTheBody) {
    PhysicsWorld w;
    auto* e = w.mover("Mover", {0, 0}, {1, 1}, {kSpeed, 0});
    w.physics.step();
    w.physics.step();
    // Steps run directly on the physics belong to no frame, so there is no part of a step to blend
    // by and the latest position is drawn: 2 * 0.12 = 0.24.
    EXPECT_EQ(drawnPosition(*e), e->position());
    EXPECT_NEAR(e->position().x, 0.24f, 1e-5f);
}

// -------------------------------------------------------------------- standing on something

enum class Scene {
    Resting,
    Falling,
    AgainstAWall,
    TakingOff,
    UnderACeiling,
    OnABody,
    OnAOneWayTop,
    RisingThroughOneWay,
    OverATrigger
};

struct SupportCase {
    const char* name;
    Scene scene;
    bool supported;
};

class Supported : public ::testing::TestWithParam<SupportCase> {};

// Unless a scene changes it, the box stands on the floor, whose top is at y = 0, for ten steps.
// Each scene alters just what it needs before the common steps at the end.
TEST_P(Supported, OnlyWhenSomethingSolidBelowHoldsItUp) {
    PhysicsWorld w;
    auto* floor = w.box("Floor", {0, -0.5f}, {20, 1});
    auto* box = w.box("Box", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    platform::Rigidbody2D& rb = bodyOf(box);
    rb.freezeRotation = true;
    int steps = 10;
    switch (GetParam().scene) {
        case Scene::Resting:
            break;
        case Scene::Falling:
            box->setPosition({0, 5});
            break;
        case Scene::AgainstAWall:
            // The wall's left face is at x = 1 and the box's right side at 0.5. At 0.06 a step
            // they touch by the ninth step, so the contact exists when support is asked for, but
            // its normal is sideways.
            w.box("Wall", {1.5f, 5}, {1, 4});
            box->setPosition({0, 5});
            rb.gravityScale = 0;
            rb.velocity = {3, 0};
            break;
        case Scene::TakingOff:
            // The box settles first, so that there is a real floor contact to take off from.
            // Having a contact below is then not enough to count as supported.
            w.steps(10);
            rb.velocity = {0, 8};
            steps = 1;  // its contact with the floor is still there after this step
            break;
        case Scene::UnderACeiling:
            w.box("Ceiling", {0, 2.5f}, {20, 1});
            rb.gravityScale = 0;
            rb.velocity = {0, 3};
            steps = 30;  // up against it after about 17
            break;
        case Scene::OnABody:
            // The floor is taken away so that only the kinematic crate, whose top is also at y =
            // 0, can hold the box up.
            floor->setPosition({0, -20});
            w.box("Crate", {0, -0.5f}, {3, 1}, BodyType::Kinematic);
            break;
        case Scene::OnAOneWayTop:
            colliderOf(floor).oneWay = true;
            break;
        case Scene::RisingThroughOneWay:
            colliderOf(floor).oneWay = true;
            // The box starts with its top at -0.7, already inside the floor that spans -1 to 0.
            // After 25 steps it has risen 0.5 and is still inside, so the question is asked in the
            // middle of passing through.
            box->setPosition({0, -1.2f});
            rb.gravityScale = 0;
            rb.velocity = {0, 1};
            steps = 25;
            break;
        case Scene::OverATrigger:
            colliderOf(floor).isTrigger = true;
            // The box reaches 0.1 into the trigger and has no gravity, so it still overlaps when
            // asked. An overlap with a trigger must not count as being held up.
            box->setPosition({0, 0.4f});
            rb.gravityScale = 0;
            break;
    }
    w.steps(steps);
    EXPECT_EQ(rb.isSupported(), GetParam().supported);
}

INSTANTIATE_TEST_SUITE_P(
    All, Supported,
    ::testing::Values(SupportCase{"RestingOnAFloor", Scene::Resting, true},
                      SupportCase{"Falling", Scene::Falling, false},
                      SupportCase{"PressedAgainstAWall", Scene::AgainstAWall, false},
                      SupportCase{"TakingOffFromTheFloor", Scene::TakingOff, false},
                      SupportCase{"PushedIntoACeiling", Scene::UnderACeiling, false},
                      SupportCase{"StandingOnAnotherBody", Scene::OnABody, true},
                      SupportCase{"OnAOneWayPlatform", Scene::OnAOneWayTop, true},
                      SupportCase{"RisingThroughAOneWayPlatform", Scene::RisingThroughOneWay,
                                  false},
                      SupportCase{"OverATriggerArea", Scene::OverATrigger, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace physics_test
