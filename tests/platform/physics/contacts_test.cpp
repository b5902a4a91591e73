// Collision contacts: normals on both sides, one-way platforms.
#include <gtest/gtest.h>

#include "case_names.h"
#include "physics_test_util.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

struct NormalCase {
    const char* name;
    Vec2 obstacle;  // centre of a static block
    Vec2 obstacleSize;
    Vec2 velocity;  // of a unit box at the origin, towards the block
    Vec2 normal;    // expected on the box: from the block towards the box
};

// Each case sends the box at 3 units per second across a gap of 0.5 to the block, which it reaches
// after about nine of the twenty steps.
class ContactNormal : public ::testing::TestWithParam<NormalCase> {};

TEST_P(ContactNormal, PointsFromTheOtherColliderTowardsThisOne) {
    const NormalCase c = GetParam();
    PhysicsWorld w;
    auto* mover = w.mover("Mover", {0, 0}, {1, 1}, c.velocity);
    auto* block = w.box("Block", c.obstacle, c.obstacleSize);
    w.steps(20);
    // Both sides of the one contact are checked with opposite signs. On the floor, the box must
    // see (0, 1) and the block (0, -1).
    for (auto [entity, expected] : {std::pair{mover, c.normal}, std::pair{block, -c.normal}}) {
        const platform::Collision& hit = recorderOf(entity).lastCollision;
        // Stops here when no contact was recorded; the loop over the contact points would
        // otherwise pass without checking anything.
        ASSERT_GT(hit.contactCount, 0) << entity->name();
        EXPECT_EQ(hit.self, &colliderOf(entity));
        EXPECT_FALSE(hit.otherIsOneWay);
        for (const platform::ContactPoint& p : hit.contacts()) {
            EXPECT_NEAR(p.normal.x, expected.x, 1e-4f) << entity->name();
            EXPECT_NEAR(p.normal.y, expected.y, 1e-4f) << entity->name();
        }
    }
    // The block was made without a body, so the box is told of a collider but gets a null
    // rigidbody. Code that handles collisions has to expect that.
    EXPECT_EQ(recorderOf(mover).lastCollision.otherRigidbody, nullptr);
    EXPECT_EQ(recorderOf(block).lastCollision.otherRigidbody, &bodyOf(mover));
}

INSTANTIATE_TEST_SUITE_P(
    All, ContactNormal,
    ::testing::Values(NormalCase{"Floor", {0, -1.5f}, {4, 1}, {0, -3}, {0, 1}},
                      NormalCase{"WallOnTheRight", {1.5f, 0}, {1, 4}, {3, 0}, {-1, 0}},
                      NormalCase{"WallOnTheLeft", {-1.5f, 0}, {1, 4}, {-3, 0}, {1, 0}},
                      NormalCase{"Ceiling", {0, 1.5f}, {4, 1}, {0, 3}, {0, -1}}),
    testsupport::caseNames([](const NormalCase& c) { return c.name; }));

struct OneWayCase {
    const char* name;
    Vec2 start;
    Vec2 velocity;
    float gravityScale;
    bool endsOnTop;  // resting on the platform at the end
};

class OneWayPlatform : public ::testing::TestWithParam<OneWayCase> {};

TEST_P(OneWayPlatform, HoldsFromAboveOnlyAndSaysSo) {
    const OneWayCase c = GetParam();
    PhysicsWorld w;
    auto* platformEntity = w.box("Platform", {0, 0}, {4, 0.25f});
    colliderOf(platformEntity).oneWay = true;
    auto* boxEntity = w.box("Box", c.start, {1, 1}, BodyType::Dynamic);
    // In the fastest case the box arrives at roughly 36 units per second, about 0.7 per step,
    // while the platform is only 0.25 thick. It must still be caught and not skip past between two
    // steps.
    bodyOf(boxEntity).velocity = c.velocity;
    bodyOf(boxEntity).gravityScale = c.gravityScale;
    bodyOf(boxEntity).freezeRotation = true;
    Recorder& r = recorderOf(boxEntity);
    float highest = c.start.y;
    for (int i = 0; i < 150; ++i) {
        w.steps(1);
        highest = std::max(highest, boxEntity->position().y);
        // Passing through makes no contact at all; only a landing does.
        if (boxEntity->position().y < 0.3f) {
            // A box resting on top has its centre at 0.625, so below 0.3 it is still under the
            // platform or passing through it, where no enter event may have been sent yet.
            EXPECT_EQ(r.count("collision enter Platform"), 0) << i;
        }
    }
    if (c.endsOnTop) {
        // The platform's top is at 0.125 and half the box is 0.5, which gives 0.625. The event
        // check that follows allows a single enter, so a landing that flickers between exit and
        // enter fails.
        EXPECT_NEAR(boxEntity->position().y, 0.625f, 0.02f);
        EXPECT_EQ(r.changes(), Events{"collision enter Platform"});
        EXPECT_TRUE(r.lastCollision.otherIsOneWay);
        EXPECT_NEAR(r.lastCollision.normal.y, 1.0f, 1e-4f);
    } else {
        EXPECT_TRUE(r.events.empty());
        // At 5 units per second the box starts at -4 and needs the full three seconds to get to
        // about 11. Being past 3 shows that the platform did not stop it from the side.
        EXPECT_GT(std::abs(boxEntity->position().x), 3.0f);  // went through sideways
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, OneWayPlatform,
    ::testing::Values(OneWayCase{"LandedOnFromAbove", {0, 2}, {0, 0}, 1, true},
                      OneWayCase{"FastFallFromHigh", {0, 12}, {0, -20}, 4, true},
                      // Rises through from below, then falls back onto it.
                      OneWayCase{"JumpedThroughFromBelow", {0, -2}, {0, 8}, 1, true},
                      OneWayCase{"CrossedFromTheSide", {-4, 0}, {5, 0}, 0, false}),
    testsupport::caseNames([](const OneWayCase& c) { return c.name; }));

TEST(OneWayPlatform, AHeadBumpFromBelowIsNoContact) {
    PhysicsWorld w;
    auto* platformEntity = w.box("Platform", {0, 1.5f}, {4, 0.25f});
    colliderOf(platformEntity).oneWay = true;
    auto* mover = w.mover("Mover", {0, 0}, {1, 1}, {0, 3});
    w.steps(40);
    EXPECT_TRUE(recorderOf(mover).events.empty());
    // Forty steps at 3 units per second make 2.4 units. The underside of the box is then at 1.9,
    // clear of the platform's top at 1.625, so it went all the way through at full speed.
    EXPECT_GT(mover->position().y, 2.0f);
}

}  // namespace
}  // namespace physics_test
