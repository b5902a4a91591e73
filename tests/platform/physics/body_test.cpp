// Bodies: gravity scale, constraints, forces and impulses, body types, moves by transform.
#include <gtest/gtest.h>

#include "case_names.h"
#include "physics_test_util.h"
#include "platform/core/log.h"

namespace physics_test {
namespace {

using platform::RigidbodyConstraints;

class GravityScale : public ::testing::TestWithParam<float> {};

// The second of simulated time leaves a velocity of -9.81 times the scale: 0 at scale 0, -3.924 at
// 0.4 and -39.24 at 4. Velocity and fall are both checked, so a scale applied to only one of them
// would show.
TEST_P(GravityScale, ScalesTheWorldGravity) {
    const float scale = GetParam();
    PhysicsWorld w;
    auto* e = w.box("Box", {0, 0}, {1, 1}, BodyType::Dynamic);
    bodyOf(e).gravityScale = scale;
    w.steps(50);  // one second
    EXPECT_NEAR(bodyOf(e).velocity.y, -9.81f * scale, 1e-3f);
    EXPECT_NEAR(bodyOf(e).velocity.x, 0.0f, 1e-6f);
    // Semi-implicit Euler: the fall after n steps is g s dt^2 n (n + 1) / 2.
    EXPECT_NEAR(e->position().y, -9.81f * scale * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(All, GravityScale, ::testing::Values(0.0f, 0.4f, 4.0f),
                         testsupport::caseNames([](float scale) {
                             return testsupport::describe("scale", scale);
                         }));

// The three flags say which axes must stand still under the constraints. An axis whose flag is
// false must visibly move, so a case also fails when too much is frozen.
struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    bool x, y, rotation;  // frozen
};

class Freeze : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(Freeze, HoldsEachFrozenAxisFromTheMomentItIsSet) {
    const FreezeCase c = GetParam();
    PhysicsWorld w;
    auto* e = w.box("Box", {0, 0}, {1, 1}, BodyType::Dynamic);
    platform::Rigidbody2D& rb = bodyOf(e);
    // Every axis is in motion before the freeze, so standing still afterwards can only come from
    // the constraints. Gravity has brought the y velocity from 3 to about 1.04 after ten steps,
    // and the 25 steps that follow would move a free body about 0.76 down.
    rb.velocity = {2, 3};
    rb.angularVelocity = 90;
    w.steps(10);
    rb.setConstraints(c.constraints);
    EXPECT_EQ(rb.constraints(), c.constraints);
    const Vec2 before = e->position();
    const float turnedBefore = e->rotation();
    w.steps(25);
    // Exact float comparison is intended: a frozen axis may not drift by even one bit, and the
    // outer comparison with the flag also demands a change on each free axis.
    EXPECT_EQ(e->position().x == before.x, c.x);
    EXPECT_EQ(e->position().y == before.y, c.y);
    EXPECT_EQ(e->rotation() == turnedBefore, c.rotation);
    if (c.x) {
        EXPECT_EQ(rb.velocity.x, 0.0f);
    }
    if (c.y) {
        EXPECT_EQ(rb.velocity.y, 0.0f);
    }
    // Released again, it moves on every axis.
    rb.setConstraints(RigidbodyConstraints::None);
    // Freezing a position axis zeroed its velocity, and releasing it does not bring that back.
    // Without a new velocity nothing would push the box along x, where gravity does not act.
    rb.velocity = {1, 1};
    rb.angularVelocity = 45;
    const Vec2 frozenAt = e->position();
    w.steps(5);
    EXPECT_NE(e->position().x, frozenAt.x);
    EXPECT_NE(e->position().y, frozenAt.y);
}

INSTANTIATE_TEST_SUITE_P(
    All, Freeze,
    ::testing::Values(
        FreezeCase{"PositionX", RigidbodyConstraints::FreezePositionX, true, false, false},
        FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY, false, true, false},
        FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation, false, false, true},
        FreezeCase{"All", RigidbodyConstraints::FreezeAll, true, true, true}),
    testsupport::caseNames([](const FreezeCase& c) { return c.name; }));

TEST(Body, AForceActsForOneStepAndAnImpulseAtOnce) {
    PhysicsWorld w;
    auto* e = w.box("Box", {0, 0}, {1, 1}, BodyType::Dynamic);
    platform::Rigidbody2D& rb = bodyOf(e);
    // With gravity off, the force and the impulse are the only things that can change the
    // velocity, so each expected value is exact arithmetic.
    rb.gravityScale = 0;
    rb.mass = 2;
    rb.addForce({10, 0});
    w.steps(1);
    // Force over mass times the step gives 10 / 2 * 0.02 = 0.1. The mass was written just before,
    // so this also needs the new mass to count in the very next step.
    EXPECT_NEAR(rb.velocity.x, 10.0f / 2 * 0.02f, 1e-5f);
    w.steps(3);
    EXPECT_NEAR(rb.velocity.x, 0.1f, 1e-5f) << "the force lasted longer than one step";

    rb.addImpulse({0, 10});
    // Read before any step runs: an impulse changes the velocity at the call, by 10 / 2 = 5. The
    // steps after it must neither apply it again nor lose it.
    EXPECT_NEAR(rb.velocity.y, 5.0f, 1e-5f);
    w.steps(2);
    EXPECT_NEAR(rb.velocity.y, 5.0f, 1e-5f);
}

TEST(Body, KinematicAndStaticBodiesIgnoreGravity) {
    PhysicsWorld w;
    auto* kinematic = w.box("Kinematic", {0, 0}, {1, 1}, BodyType::Kinematic);
    bodyOf(kinematic).velocity = {1, 0};
    auto* fixed = w.box("Static", {5, 0}, {1, 1}, BodyType::Static);
    w.steps(50);
    // The kinematic body still follows its own velocity: 50 steps of 0.02 s at 1 unit per second
    // carry it 1 unit along x, while y stays put.
    EXPECT_NEAR(kinematic->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(kinematic->position().y, 0.0f, 1e-6f);
    EXPECT_EQ(fixed->position(), (Vec2{5, 0}));
    bodyOf(kinematic).bodyType = BodyType::Dynamic;  // changeable at run time
    w.steps(10);
    // Ten steps of gravity add -1.962, so the bound of -1 is passed only if the new body type
    // reached the simulation soon after it was written.
    EXPECT_LT(bodyOf(kinematic).velocity.y, -1.0f);
}

TEST(Body, SettingTheTransformMovesTheBodyAndItsColliders) {
    PhysicsWorld w;
    auto* e = w.box("Box", {0, 0}, {1, 1}, BodyType::Dynamic);
    bodyOf(e).gravityScale = 0;
    bodyOf(e).velocity = {1, 0};
    auto* ground = w.box("Ground", {0, -5}, {4, 1});
    w.steps(5);
    // Both objects are moved between steps, one with a body and one that has just a collider. The
    // next step has to take over both new places before it moves anything.
    e->setPosition({10, 3});
    ground->setPosition({10, -2});
    w.steps(1);
    // The teleport puts x at 10 and the one step at 1 unit per second adds 0.02. The velocity must
    // survive the teleport, and the jump of about ten units must not be turned into speed.
    EXPECT_NEAR(e->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(e->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(bodyOf(e).velocity.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bodyOf(e).position().x, e->position().x, 1e-6f);
    // This ray starts at y = 1, below the box, whose underside is at 2.5, so the first thing it
    // can meet is the ground. Its top is now at -2 + 0.5 = -1.5.
    platform::RaycastHit hit = w.physics.raycast({10, 1}, {0, -1}, 10);
    ASSERT_TRUE(hit.hit());
    EXPECT_EQ(hit.collider, &colliderOf(ground));
    EXPECT_NEAR(hit.point.y, -1.5f, 1e-4f);
    // From above, the same column meets the box first. The box spans about 9.52 to 10.52 in x, so
    // 10.2 is well inside it at its new place only.
    hit = w.physics.raycast({10.2f, 6}, {0, -1}, 10);
    ASSERT_TRUE(hit.hit());
    EXPECT_EQ(hit.collider, &colliderOf(e));
}

TEST(Body, BoxSizeAndOffsetChangeAtRunTime) {
    PhysicsWorld w;
    auto* e = w.box("Block", {0, 0}, {1, 1});
    w.steps(1);
    colliderOf(e).size = {1, 4};
    colliderOf(e).offset = {0, 1};
    w.steps(1);
    platform::RaycastHit hit = w.physics.raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit.hit());
    // Height 4 around the offset centre y = 1 spans -1 to 3, so the ray from above stops at 3. The
    // bounds below must agree: centre 1 and half the height, 2, as extent.
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
    platform::Bounds b = colliderOf(e).bounds();
    EXPECT_NEAR(b.center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-5f);
}

TEST(Body, AShapeThatCannotBeBuiltIsReportedOnceByEntityAndField) {
    PhysicsWorld w;
    platform::clearLog();
    // A height of zero gives no area to build a shape from. The log is emptied beforehand so that
    // the count covers this world alone.
    auto* e = w.box("Flat crate", {0, 0}, {1, 0});
    w.steps(3);
    int lines = 0;
    for (const std::string& line : platform::loggedLines())
        if (line.find("Flat crate") != std::string::npos) {
            ++lines;
            EXPECT_NE(line.find("BoxCollider"), std::string::npos) << line;
            EXPECT_NE(line.find("size"), std::string::npos) << line;
        }
    // Three steps ran with the bad size still in place, yet one line is expected: the failure must
    // not be logged again at every step.
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(w.physics.raycast({0, 5}, {0, -1}, 10).hit());
    // The failure is not final. Writing a usable size makes the next step build the shape, and the
    // ray that missed a moment ago now hits.
    colliderOf(e).size = {1, 1};
    w.steps(1);
    EXPECT_TRUE(w.physics.raycast({0, 5}, {0, -1}, 10).hit());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(Body, ABodyUnderAMovedParentGoesWithIt) {
    PhysicsWorld w;
    platform::Entity* platformEntity = w.world.createEntity("Platform");
    platform::Entity* rider = w.world.createEntity("Rider", platformEntity);
    rider->setLocalPosition({0, 1});
    auto* rb = rider->addComponent<platform::Rigidbody2D>();
    rb->gravityScale = 0;
    rider->addComponent<platform::BoxCollider>();
    w.steps(2);
    for (int i = 1; i <= 20; ++i) {
        // The parent has no body of its own and is moved by its transform alone, 0.1 before each
        // step, ending at x = 2. The rider must take up each move once: a local x other than 0
        // would mean it was lost or counted twice.
        platformEntity->setPosition({0.1f * static_cast<float>(i), 0});
        w.steps(1);
    }
    EXPECT_NEAR(rider->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rider->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rider->position().y, 1.0f, 1e-4f);
    platform::RaycastHit hit = w.physics.raycast({2, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.hit());
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    // Being carried is a change of place, not of speed. The rider may be asleep or awake, but if
    // awake it must have next to no velocity.
    EXPECT_FALSE(rb->isAwake() && rb->velocity.length() > 1e-3f) << "the carried body gained speed";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The parameter is true when the child gets its components before the parent, which changes the
// order in which the two bodies come into being.
class BodyUnderABody : public ::testing::TestWithParam<bool> {};

// A dynamic body goes where its own simulation takes it, whichever of the two was made first.
TEST_P(BodyUnderABody, IsNotDraggedByItsMovingParentBody) {
    const bool childFirst = GetParam();
    PhysicsWorld w;
    platform::Entity* carrier = w.world.createEntity("Carrier");
    platform::Entity* rider = w.world.createEntity("Rider", carrier);
    rider->setLocalPosition({0, 3});
    auto addRider = [&] {
        auto* rb = rider->addComponent<platform::Rigidbody2D>();
        rb->gravityScale = 0;
        rb->velocity = {0, 0.5f};
        rider->addComponent<platform::BoxCollider>();
    };
    auto addCarrier = [&] {
        auto* rb = carrier->addComponent<platform::Rigidbody2D>();
        rb->bodyType = BodyType::Kinematic;
        rb->velocity = {1, 0};
        carrier->addComponent<platform::BoxCollider>();
    };
    if (childFirst) addRider();
    addCarrier();
    if (!childFirst) addRider();
    w.steps(50);
    EXPECT_NEAR(carrier->position().x, 1.0f, 1e-4f);
    // The carrier goes 1 unit right in the second, but the rider keeps its world x of 0, so its
    // local x has to change instead. Upwards it travels 0.5 on its own, from 3 to 3.5. The boxes
    // start 3 units apart, so no contact disturbs this.
    EXPECT_NEAR(rider->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rider->position().y, 3.5f, 1e-4f);
    EXPECT_NEAR(bodyOf(rider).velocity.y, 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(All, BodyUnderABody, ::testing::Bool(),
                         testsupport::caseNames([](bool childFirst) {
                             return childFirst ? "ChildFirst" : "ParentFirst";
                         }));

}  // namespace
}  // namespace physics_test
