// The robot glider: free steering in both axes without gravity.
#include "case_names.h"
#include "hero_fixture.h"

namespace herotest {
namespace {

struct GlideCase {
    platform::Vec2 stick;
    platform::Vec2 velocity;
};

class Glider : public HeroTest, public ::testing::WithParamInterface<GlideCase> {};

// On the touch screen each axis beyond 0.7 snaps to 1; the steering never exceeds length 1.
TEST_P(Glider, TouchStickSteersBothAxes) {
    hero->robotizado = true;
    hero->planeando = true;
    // With gravity off, the vertical velocity comes from the stick alone and can be compared
    // exactly.
    body->gravityScale = 0;
    heroEntity->setPosition({0, 20});
    frames();
    input->setOnScreenStick(GetParam().stick);
    frames();
    EXPECT_NEAR(body->velocity.x, GetParam().velocity.x, 1e-3);
    EXPECT_NEAR(body->velocity.y, GetParam().velocity.y, 1e-3);
}

// Full steering is 8 units per second. {0.5, 0.5} stays below the snap and gives 4 on each axis.
// {0.8, 0.8} snaps to {1, 1}, whose length 1.414 is cut to 1, leaving 0.7071 * 8 = 5.65685 on each
// axis.
INSTANTIATE_TEST_SUITE_P(Values, Glider,
                         ::testing::Values(GlideCase{{0.5f, 0.5f}, {4, 4}},
                                           GlideCase{{0.8f, 0}, {8, 0}},
                                           GlideCase{{0, -0.6f}, {0, -4.8f}},
                                           GlideCase{{0.8f, 0.8f}, {5.65685f, 5.65685f}}),
                         testsupport::caseNames([](const GlideCase& c) {
                             return testsupport::describe("x", c.stick.x, "y", c.stick.y);
                         }));

TEST_F(HeroTest, AGlideJumpsRiseIsLeftToThePhysics) {
    hero->robotizado = true;
    hero->planeando = true;
    body->gravityScale = 0;
    heroEntity->setPosition({0, 20});
    frames();
    hero->saltoPlaneo = true;
    body->velocity.y = 9;
    // The stick points fully down, which would normally steer at -8. While saltoPlaneo is set the
    // upward 9 must survive the frame, so a positive velocity proves the stick was ignored
    // vertically.
    input->setOnScreenStick({0, -1});
    frames();
    EXPECT_GT(body->velocity.y, 0);
    EXPECT_FLOAT_EQ(body->velocity.x, 0);
}

}  // namespace
}  // namespace herotest
