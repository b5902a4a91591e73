// Steering, facing, the ground check and landing sounds.
#include "case_names.h"
#include "hero_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"

namespace herotest {
namespace {

// One push of the stick and the horizontal speed it must give; the speed takes the sign of the
// push.
struct StickCase {
    float stick;
    float expectedSpeed;
};

class TouchStick : public HeroTest, public ::testing::WithParamInterface<StickCase> {};

// The touch stick is snapped: a small push does nothing, a bit more is full speed.
TEST_P(TouchStick, SnapsToFullSpeedBeyondTheDeadBand) {
    standOnGround();
    input->setOnScreenStick({GetParam().stick, 0});
    frames();
    EXPECT_FLOAT_EQ(body->velocity.x, GetParam().expectedSpeed);
}

// The pairs 0.15 and 0.25 lie on either side of the dead band's edge, in both directions, without
// fixing the exact limit. 0.25 already gives 8, the same speed as a full push of 1.
INSTANTIATE_TEST_SUITE_P(Values, TouchStick,
                         ::testing::Values(StickCase{0.15f, 0}, StickCase{0.25f, 8},
                                           StickCase{-0.15f, 0}, StickCase{-0.25f, -8},
                                           StickCase{1, 8}),
                         testsupport::caseNames([](const StickCase& c) {
                             return testsupport::describe("stick", c.stick);
                         }));

TEST_F(HeroTest, GamepadStickIsUsedUnscaled) {
    manager->gamepadConnected = true;
    standOnGround();
    // Half a stick must give 4, half of the 8 that a full touch push gives. If the pad went
    // through the touch stick's snapping, this would read 8.
    input->scriptedPadAxis("leftx", 0.5f);
    frames();
    EXPECT_FLOAT_EQ(body->velocity.x, 4);
}

TEST_F(HeroTest, NoInputKeepsTheFacing) {
    auto* sprite = heroEntity->addComponent<platform::SpriteRenderer>();
    standOnGround();
    input->setOnScreenStick({-1, 0});
    frames();
    EXPECT_TRUE(sprite->flipX);
    EXPECT_FALSE(hero->miraDerecha);
    // A centred stick for several frames must leave both the sprite and the flag alone. Code that
    // took the facing from a speed of zero could turn the hero back to the right here, which is
    // why the test first turns him left.
    input->setOnScreenStick({0, 0});
    frames(5);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_FALSE(hero->miraDerecha);
    input->setOnScreenStick({1, 0});
    frames();
    EXPECT_FALSE(sprite->flipX);
    EXPECT_TRUE(hero->miraDerecha);
}

struct RiseCase {
    float velocity;
    bool grounded;
};

class GroundWhileRising : public HeroTest, public ::testing::WithParamInterface<RiseCase> {};

// The rays hit in every case: only the vertical speed decides.
TEST_P(GroundWhileRising, RisingFastIsNeverGrounded) {
    standOnGround();
    // The speed is written by hand and the check called directly, with no frame in between, so
    // nothing else can change the speed before it is judged.
    body->velocity.y = GetParam().velocity;
    hero->CheckGroundWithRaycast();
    EXPECT_EQ(hero->isGrounded, GetParam().grounded);
}

// 1.5 still counts as grounded and 1.6 does not, so the limit lies between them. Falling at -3
// with the rays hitting is grounded too.
INSTANTIATE_TEST_SUITE_P(Values, GroundWhileRising,
                         ::testing::Values(RiseCase{0, true}, RiseCase{1.5f, true},
                                           RiseCase{1.6f, false}, RiseCase{16, false},
                                           RiseCase{-3, true}),
                         testsupport::caseNames([](const RiseCase& c) {
                             return testsupport::describe("velocity", c.velocity);
                         }));

TEST_F(HeroTest, TwoLandingsWithinOneSecondPlayOneSound) {
    standOnGround();
    auto* source = heroEntity->getComponent<platform::AudioSource>();
    EXPECT_EQ(oneShots(*source), 0) << "standing at the start is not a landing with sound";
    seconds(1.1);

    jump(6);
    // One frame lets the hero leave the ground. Without it isGrounded could still be true from
    // standing, and the wait below would end at once with no landing.
    frames();
    framesUntil([&] { return hero->isGrounded; });
    EXPECT_EQ(oneShots(*source), 1);
    EXPECT_FLOAT_EQ(hero->tiempoSonidoAterriza, 0.02f);

    // The jump has to stay short: at speed 6 the hero is back down within a second of the first
    // sound.
    jump(6);
    frames();
    framesUntil([&] { return hero->isGrounded; });
    EXPECT_EQ(oneShots(*source), 1) << "the second landing came less than 1 s after the first";

    seconds(1.1);
    jump(6);
    frames();
    framesUntil([&] { return hero->isGrounded; });
    // Two and not three: the silent landing is dropped, not played later.
    EXPECT_EQ(oneShots(*source), 2);
}

TEST_F(HeroTest, LandingEndsTheJump) {
    standOnGround();
    jump(10);
    frames();
    // Both flags are checked in the air, so that the last check proves a change made by the
    // landing and not a jump that never began.
    EXPECT_TRUE(hero->isJumping);
    EXPECT_FALSE(hero->isGrounded);
    framesUntil([&] { return hero->isGrounded; });
    EXPECT_FALSE(hero->isJumping);
}

}  // namespace
}  // namespace herotest
