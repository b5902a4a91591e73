// The dash: when it may start, what it does to the frame, once per airborne period, and the
// hold-back after the pause menu.
#include "hero_fixture.h"

#include "platform/render/sprite_renderer.h"

namespace herotest {
namespace {

class Dash : public HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        manager->gamepadConnected = true;  // the keyboard counts as a gamepad
        sprite = heroEntity->addComponent<platform::SpriteRenderer>();
        hero->sr = sprite;
    }
    platform::SpriteRenderer* sprite = nullptr;
};

TEST_F(Dash, HeldThroughTheTopOfTheJumpDashesThere) {
    standOnGround();
    key("J", true);
    frames(10);
    EXPECT_FALSE(hero->isDashing) << "never on the ground";

    jump(16);
    bool dashedWhileRising = false;
    const int n = framesUntil([&] {
        if (hero->isDashing && hero->velocidadY > 0) dashedWhileRising = true;
        return hero->isDashing;
    });
    EXPECT_LT(n, 500);
    EXPECT_FALSE(dashedWhileRising);
    EXPECT_LE(hero->velocidadY, 0);
    EXPECT_FLOAT_EQ(body->velocity.x, 15);
    EXPECT_FLOAT_EQ(body->velocity.y, 0);
    EXPECT_FLOAT_EQ(body->gravityScale, 0);
}

TEST_F(Dash, ADashSkipsTheRestOfTheFrame) {
    airborneAtTop();
    sprite->flipX = true;  // facing left
    key("J", true);
    frames();
    ASSERT_TRUE(hero->isDashing);
    EXPECT_FLOAT_EQ(body->velocity.x, -15);

    key("Right", true);
    frames(3);
    EXPECT_FLOAT_EQ(body->velocity.x, -15) << "no steering while dashing";
    EXPECT_TRUE(sprite->flipX) << "no turning while dashing";
    EXPECT_FLOAT_EQ(body->gravityScale, 0);

    seconds(0.1);
    EXPECT_FALSE(hero->isDashing);
    EXPECT_FLOAT_EQ(body->velocity.x, 8) << "steering comes back after the burst";
    EXPECT_FLOAT_EQ(body->gravityScale, 4);
}

TEST_F(Dash, OneDashPerAirbornePeriod) {
    airborneAtTop(200);
    key("J", true);
    frames();
    ASSERT_TRUE(hero->isDashing);
    key("J", false);
    seconds(1.3);
    EXPECT_TRUE(hero->canDash) << "the cooldown has run out";
    EXPECT_FALSE(hero->Dashground);
    key("J", true);
    frames(5);
    EXPECT_FALSE(hero->isDashing) << "a second dash needs a landing first";
}

TEST_F(Dash, LandingRestoresTheDashBeforeTheCooldown) {
    heroEntity->setPosition({0, 3});
    hero->isJumping = true;
    frames();
    key("J", true);
    frames();
    ASSERT_TRUE(hero->isDashing);
    key("J", false);
    const int n = framesUntil([&] { return hero->isGrounded; });
    ASSERT_LT(n * kFrame, 1.0) << "the landing must come before the cooldown ends";
    EXPECT_TRUE(hero->canDash);
    EXPECT_TRUE(hero->Dashground);
}

// A press that closes the pause menu must not dash at once.
TEST_F(Dash, ResumingWithAGamepadHoldsTheDashBackOneFrame) {
    airborneAtTop(200);
    menu->pausado = true;
    key("J", true);
    frames(3);
    EXPECT_FALSE(hero->isDashing) << "no dash while paused";

    // The menu closes by a button press that is still down in the first frame.
    menu->pausado = false;
    hero->vuelvoPorBoton = true;
    frames();
    EXPECT_FALSE(hero->isDashing);
    EXPECT_TRUE(hero->dasheoLevanta);
    EXPECT_FALSE(hero->vuelvoPorBoton);
    frames();
    EXPECT_TRUE(hero->isDashing);
}

TEST_F(Dash, ResumingWithTheOnScreenButtonHeldWaitsForItsRelease) {
    manager->gamepadConnected = false;
    airborneAtTop(200);
    menu->pausado = true;
    hero->vuelvoPorBoton = true;
    hero->botonDashUI = true;
    frames();
    menu->pausado = false;
    frames(10);
    EXPECT_FALSE(hero->isDashing);
    EXPECT_FALSE(hero->dasheoLevanta);

    hero->botonDashUI = false;
    frames();
    EXPECT_TRUE(hero->dasheoLevanta);
    hero->botonDashUI = true;
    frames();
    EXPECT_TRUE(hero->isDashing);
}

TEST_F(Dash, TryDashMarksASecondDashOnlyWhileOneRuns) {
    hero->TryDash();
    EXPECT_FALSE(hero->dashSegundo);
    airborneAtTop();
    key("J", true);
    frames();
    ASSERT_TRUE(hero->isDashing);
    // A potion's dash on top of the running one: the newer owns the end of the burst.
    hero->TryDash();
    hero->startSequence(hero->Dash());
    seconds(0.12);
    EXPECT_FALSE(hero->dashSegundo);
    EXPECT_FALSE(hero->isDashing);
}

}  // namespace
}  // namespace herotest
