// Flight: from the top of a jump, at most 1 s, ended by the input or by landing.
#include "hero_fixture.h"

namespace herotest {
namespace {

class Flight : public HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        manager->gamepadConnected = true;
    }
    // Jumps from the ground with the fly key held; returns the frames spent flying.
    int flyFromAJump(float power) {
        jump(power);
        key("Space", true);
        framesUntil([&] { return hero->isFlying; });
        EXPECT_TRUE(hero->isFlying);
        return framesUntil([&] { return !hero->isFlying; });
    }
};

TEST_F(Flight, PressedWhileRisingStartsAtTheTopAndLastsOneSecond) {
    standOnGround();
    EXPECT_FLOAT_EQ(hero->tiempoVuelo, 1);
    jump(16);
    key("Space", true);
    bool flewWhileRising = false;
    framesUntil([&] {
        if (hero->isFlying && hero->velocidadY > 0) flewWhileRising = true;
        return hero->isFlying;
    });
    EXPECT_FALSE(flewWhileRising);
    EXPECT_FALSE(hero->canFly);
    frames();
    EXPECT_FLOAT_EQ(body->velocity.y, -1) << "a flight is a slow fall";

    int flying = 1 + framesUntil([&] { return !hero->isFlying; });
    EXPECT_NEAR(flying * kFrame, 1.0, 0.03);
    EXPECT_FALSE(hero->isGrounded) << "the flight ran out in the air";
    frames(5);
    EXPECT_FALSE(hero->isFlying) << "one flight per airborne period";
}

TEST_F(Flight, LettingGoEndsTheFlight) {
    standOnGround();
    jump(16);
    key("Space", true);
    framesUntil([&] { return hero->isFlying; });
    frames(10);
    key("Space", false);
    frames();
    EXPECT_FALSE(hero->isFlying);
    EXPECT_FLOAT_EQ(body->gravityScale, 4);
}

TEST_F(Flight, LandingEndsTheFlightAndGivesAFullSecondAgain) {
    standOnGround();
    hero->velocidadCaida = -8;  // lands well within the second
    flyFromAJump(10);
    EXPECT_TRUE(hero->isGrounded);
    EXPECT_FLOAT_EQ(hero->tiempoVuelo, 1);
    EXPECT_TRUE(hero->canFly);

    hero->velocidadCaida = -1;
    key("Space", false);
    frames();
    const int flying = flyFromAJump(16);
    EXPECT_NEAR(flying * kFrame, 1.0, 0.03);
}

TEST_F(Flight, TouchButtonFliesAndReleaseEnds) {
    manager->gamepadConnected = false;
    standOnGround();
    jump(10);
    hero->botonVueloUI = true;
    framesUntil([&] { return hero->isFlying; });
    EXPECT_TRUE(hero->isFlying);
    hero->botonVueloUI = false;
    frames();
    EXPECT_FALSE(hero->isFlying);
}

// A fly button still held from closing the pause menu does not fly until it is let go.
TEST_F(Flight, ResumingWithTheOnScreenButtonHeldWaitsForItsRelease) {
    manager->gamepadConnected = false;
    airborneAtTop(200);
    hero->botonVueloUI = true;
    menu->pausado = true;
    hero->vuelvoPorBoton = true;
    frames();
    EXPECT_FALSE(hero->flyLevanta);
    menu->pausado = false;
    frames(5);
    EXPECT_FALSE(hero->isFlying);

    hero->botonVueloUI = false;
    frames();
    hero->botonVueloUI = true;
    frames();
    EXPECT_TRUE(hero->isFlying);
}

TEST_F(Flight, RobotsDoNotFly) {
    hero->robotizado = true;
    standOnGround();
    jump(10);
    key("Space", true);
    frames(60);
    EXPECT_FALSE(hero->isFlying);
}

}  // namespace
}  // namespace herotest
