// Bodies at rest: asleep they cost nothing to step, yet whatever game code changes on them or
// around them is seen at the next step, something hitting them wakes them, and they are drawn
// where they lie.
#include <gtest/gtest.h>

#include <functional>

#include "case_names.h"
#include "physics_test_util.h"
#include "platform/physics/drawn_pose.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

// A box asleep on a floor (the floor's top at y = 0).
struct RestingBox {
    // Members initialise in the order they are declared, so the world must stay first: the floor
    // and the box are created through it.
    PhysicsWorld w;
    platform::Entity* floor = w.box("Floor", {0, -0.5f}, {20, 1});
    // With a half height of 0.5 the box starts with its underside at y = 0, already touching the
    // floor, so it settles without a drop.
    platform::Entity* box = w.box("Box", {0, 0.5f}, {1, 1}, BodyType::Dynamic);

    // Steps until the box sleeps: at least five steps whatever isAwake reports, then on to a limit
    // of 200. Reaching the limit raises no error here, so a test that needs the box asleep has to
    // assert it.
    RestingBox() {
        bodyOf(box).freezeRotation = true;
        for (int i = 0; i < 200 && (i < 5 || bodyOf(box).isAwake()); ++i) w.steps(1);
    }
};

// One thing game code may do to the sleeping box or its floor, with the check of where the box
// should be ten steps later.
struct ChangeCase {
    const char* name;
    std::function<void(RestingBox&)> change;
    std::function<void(RestingBox&, Vec2 before)> expect;  // after 10 steps
};

class ChangedWhileAsleep : public ::testing::TestWithParam<ChangeCase> {};

// Takes the settled position, applies the change between steps, runs ten steps (0.2 s) and hands
// both to the case's check. No case wakes the box explicitly, so a change that went unnoticed
// would leave it lying at `before`.
TEST_P(ChangedWhileAsleep, IsSeenAtTheNextStep) {
    RestingBox s;
    ASSERT_FALSE(bodyOf(s.box).isAwake()) << "the box never fell asleep";
    // Copied ahead of the change, because a case may move the box itself. Checks measure from this
    // settled position rather than from the nominal 0.5.
    const Vec2 before = s.box->position();
    GetParam().change(s);
    s.w.steps(10);
    GetParam().expect(s, before);
}

using Change = std::function<void(RestingBox&)>;
using Check = std::function<void(RestingBox&, Vec2 before)>;

// The box lies with its centre at `before`; ten steps fall 0.22 units from rest.
INSTANTIATE_TEST_SUITE_P(
    All, ChangedWhileAsleep,
    ::testing::Values(ChangeCase{"Teleported", Change([](RestingBox& s) {
                                     // x = 5 is still above the floor, which spans -10 to 10, with
                                     // 2.5 units of free air below the box. In ten steps it falls
                                     // about 0.22, to roughly 2.78, which is under the 2.9 limit
                                     // and well clear of the floor.
                                     s.box->setPosition({5, 3});
                                 }),
                                 Check([](RestingBox& s, Vec2) {
                                     EXPECT_NEAR(s.box->position().x, 5.0f, 1e-4f);
                                     EXPECT_LT(s.box->position().y, 2.9f)
                                         << "it did not fall from there";
                                 })},
                      ChangeCase{"GivenAVelocity", Change([](RestingBox& s) {
                                     // 2 units per second over ten steps of 0.02 s gives 0.4
                                     // units. The tolerance of 0.001 leaves no room for the floor
                                     // to slow the slide noticeably.
                                     bodyOf(s.box).velocity = {2, 0};
                                 }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     EXPECT_NEAR(s.box->position().x, before.x + 0.4f, 1e-3f);
                                 })},
                      ChangeCase{"Pushed", Change([](RestingBox& s) {
                                     bodyOf(s.box).addForce({0, 500});
                                 }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     EXPECT_GT(s.box->position().y, before.y + 1);
                                 })},
                      ChangeCase{"GravityTurnedUp",
                                 Change([](RestingBox& s) { bodyOf(s.box).gravityScale = -1; }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     // The usual ten-step fall, turned upwards. Velocity is
                                     // updated before position, so the distance is 9.81 * 0.02² *
                                     // (1 + 2 + … + 10) = 9.81 * 0.0004 * 55 = 0.216.
                                     EXPECT_NEAR(s.box->position().y, before.y + 0.216f, 0.01f);
                                 })},
                      ChangeCase{"MadeKinematicAndMoving", Change([](RestingBox& s) {
                                     bodyOf(s.box).bodyType = BodyType::Kinematic;
                                     // The velocity points into the floor on purpose: a kinematic
                                     // body is not stopped by a static one, so it sinks the full 1
                                     // * 0.2 = 0.2 units.
                                     bodyOf(s.box).velocity = {0, -1};
                                 }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     EXPECT_NEAR(s.box->position().y, before.y - 0.2f, 1e-3f);
                                 })},
                      ChangeCase{"ItsBoxGrown", Change([](RestingBox& s) {
                                     // The half height becomes 1.5 around an unmoved centre at
                                     // 0.5, so the underside drops to y = -1. The box must rise
                                     // about 1 unit to be clear, and the check wants more than 0.7
                                     // of that within ten steps.
                                     colliderOf(s.box).size = {1, 3};
                                 }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     EXPECT_GT(s.box->position().y, before.y + 0.7f)
                                         << "left in the floor";
                                 })},
                      ChangeCase{"FloorDisabled", Change([](RestingBox& s) {
                                     // The body itself is untouched here; losing its support has
                                     // to wake it. It then falls the same 0.216 as a body released
                                     // from rest.
                                     colliderOf(s.floor).setEnabled(false);
                                 }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     EXPECT_NEAR(s.box->position().y, before.y - 0.216f, 0.01f);
                                 })},
                      ChangeCase{"FloorShrunkAway", Change([](RestingBox& s) {
                                     colliderOf(s.floor).size = {1, 1};
                                     // The shrunken floor now covers x from 7.5 to 8.5, while the
                                     // box lies between -0.5 and 0.5, so nothing is left beneath
                                     // it.
                                     colliderOf(s.floor).offset = {8, 0};
                                 }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     EXPECT_NEAR(s.box->position().y, before.y - 0.216f, 0.01f);
                                 })},
                      ChangeCase{"FloorMovedAway", Change([](RestingBox& s) {
                                     // The floor is 20 wide, so centred on x = 30 it begins at 20,
                                     // far from the box.
                                     s.floor->setPosition({30, -0.5f});
                                 }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     EXPECT_NEAR(s.box->position().y, before.y - 0.216f, 0.01f);
                                 })},
                      ChangeCase{"FloorRaised", Change([](RestingBox& s) {
                                     // This lifts the floor's top from y = 0 to 0.5, half a unit
                                     // into the sleeping box. Being pushed out needs about 0.5 of
                                     // rise, and 0.3 must be done after ten steps.
                                     s.floor->setPosition({0, 0});
                                 }),
                                 Check([](RestingBox& s, Vec2 before) {
                                     EXPECT_GT(s.box->position().y, before.y + 0.3f)
                                         << "left in the floor";
                                 })}),
    testsupport::caseNames([](const ChangeCase& c) { return c.name; }));

TEST(Resting, ABoxAsleepIsWokenByAnotherHittingItAndItsEntityFollows) {
    RestingBox s;
    ASSERT_FALSE(bodyOf(s.box).isAwake());
    auto* ball = s.w.box("Ball", {-5, 0.5f}, {1, 1}, BodyType::Dynamic);
    bodyOf(ball).freezeRotation = true;
    bodyOf(ball).velocity = {8, 0};
    // The facing sides start 4 units apart, from -4.5 to -0.5. At 8 units per second that takes
    // 0.5 s, or 25 steps if nothing slows the ball, which leaves about 15 for the push.
    s.w.steps(40);
    EXPECT_GT(s.box->position().x, 0.2f) << "the hit did not move it";
    // Its entity is where the simulation has it.
    platform::RaycastHit hit = s.w.physics.raycast({s.box->position().x, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.hit());
    EXPECT_EQ(hit.collider, &colliderOf(s.box));
    // The ray comes straight down at the entity's x, so it meets the top face, half a unit above
    // the centre. A stale entity position would show up as a different height or a miss.
    EXPECT_NEAR(hit.point.y, s.box->position().y + 0.5f, 1e-3f);
}

// A trigger area taken away from a body asleep inside it: the body hears it leave.
TEST(Resting, AnAreaMovedAwayFromASleepingBodyIsLeft) {
    RestingBox s;
    // No body type and trigger set: a fixed area spanning x -2 to 2 and y -1 to 3, which holds the
    // whole box.
    auto* area = s.w.box("Area", {0, 1}, {4, 4}, std::nullopt, true);
    s.w.steps(60);
    ASSERT_FALSE(bodyOf(s.box).isAwake());
    ASSERT_EQ(recorderOf(s.box).changes(), (Events{"collision enter Floor", "trigger enter Area"}));
    area->setPosition({30, 1});
    s.w.steps(3);
    // The full list is compared, so a repeated area exit, or a floor contact that ended and began
    // again, would fail too.
    EXPECT_EQ(recorderOf(s.box).changes(),
              (Events{"collision enter Floor", "trigger enter Area", "trigger exit Area"}));
}

TEST(Resting, BothShapesOfAStaticEntityMoveWithItEvenAfterOneIsGone) {
    PhysicsWorld w;
    platform::Entity* wall = w.world.createEntity("Wall");
    auto* left = wall->addComponent<platform::BoxCollider>();
    auto* right = wall->addComponent<platform::BoxCollider>();
    left->offset = {-2, 0};
    right->offset = {2, 0};
    // Lets the simulation take in both shapes first, so that the next line moves existing ones
    // rather than deciding where they are created.
    w.steps(2);
    wall->setPosition({10, 0});
    w.steps(1);
    // The offsets of -2 and 2 around the new x = 10 put the shapes at 8 and 12.
    for (float x : {8.0f, 12.0f}) {
        platform::RaycastHit hit = w.physics.raycast({x, 5}, {0, -1}, 10);
        ASSERT_TRUE(hit.hit()) << x;
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    }
    left->setEnabled(false);
    // The removal gets a step of its own, so the move that follows is applied to an entity already
    // down to one shape.
    w.steps(1);
    wall->setPosition({0, 0});
    w.steps(1);
    platform::RaycastHit hit = w.physics.raycast({2, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit.hit());
    EXPECT_EQ(hit.collider, right);
    // x = 12 is where the right box stood before the move back; a hit here would mean its shape
    // had not followed the entity.
    EXPECT_FALSE(w.physics.raycast({12, 5}, {0, -1}, 10).hit()) << "the right box stayed";
}

TEST(Resting, ABodyThatCameToRestIsDrawnStillWhereItLies) {
    PhysicsWorld w;
    w.box("Floor", {0, -0.5f}, {20, 1});
    auto* box = w.box("Box", {0, 2}, {1, 1}, BodyType::Dynamic);
    bodyOf(box).freezeRotation = true;
    int frames = 0;
    // The limit of 600 frames, ten seconds, ends the loop for a body that does not settle; the
    // assertion after it then reports that.
    while (bodyOf(box).isAwake() && frames < 600) {
        w.world.step(1.0 / 60);
        ++frames;
    }
    ASSERT_FALSE(bodyOf(box).isAwake());
    for (int i = 0; i < 10; ++i) {
        // Frames of 1/60 s do not line up with steps of 0.02 s: six frames span five steps. The
        // ten frames therefore end at different points between steps, and the drawn place must be
        // the same at each.
        w.world.step(1.0 / 60);
        // Compared exactly, with no tolerance, since even a tiny offset that varied between frames
        // would be a visible tremble.
        EXPECT_EQ(platform::drawnPosition(*box), box->position()) << "frame " << i;
        EXPECT_EQ(bodyOf(box).drawnPosition, box->position()) << "frame " << i;
    }
}

}  // namespace
}  // namespace physics_test
