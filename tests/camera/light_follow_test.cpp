// The light companion: how it closes in on the hero, its 17 s with him, its return or its end.
#include <gtest/gtest.h>

#include <memory>

#include "camera/lightFollow.h"
#include "game_world.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/template_asset.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "player/PlayerMovement.h"

namespace {

using platform::Vec2;
using quimby::lightFollow;

struct Chase {
    const char* name;
    float distance;  // the hero this far to the right
    float speed;
    float expected;  // how far the companion moves in 0.1 s
};

// From (0, 0): beyond 1.5 it closes in at speed × (1 + 9 t) with t = (d - 1.5) / d, without
// passing the hero; inside 0.2 it steps away at its speed; in between it stays.
const Chase kChases[] = {
    {"far behind it is nearly ten times as fast", 100, 1, 0.1f * (1 + 9 * (98.5f / 100))},
    {"a little behind it is a little faster", 3, 1, 0.1f * (1 + 9 * 0.5f)},
    {"it never passes the hero", 2, 20, 2},
    {"at exactly 1.5 it stays", 1.5f, 1, 0},
    {"between 0.2 and 1.5 it stays", 0.5f, 1, 0},
    {"inside 0.2 it steps away", 0.1f, 1, -0.1f},
};

TEST(LightFollowChase, SpeedsByDistance) {
    for (const Chase& row : kChases) {
        SCOPED_TRACE(row.name);
        const Vec2 got = lightFollow::stepTowards({0, 0}, {row.distance, 0}, row.speed, 0.1f);
        EXPECT_NEAR(got.x, row.expected, 1e-5);
        EXPECT_FLOAT_EQ(got.y, 0);
    }
}

// The shipped companion at x = kHome, the hero far to its left with a light of his own.
class LightFollowTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.02;
    static constexpr float kHome = 10;
    static constexpr float kAway = -20;

    void SetUp() override {
        platform::setLogEcho(false);
        world = gametest::makeGameWorld();
        world->addSystem<platform::AnimatorSystem>();
        gametest::addDormantManager(*world);
        gametest::addBlock(*world, {0, -0.5f}, {200, 1});
        hero = gametest::addHero(*world, {kAway, 0.5f});
        platform::Entity* glow = world->createEntity("Luz");
        glow->setParent(&hero->entity(), false);
        heroLight = glow->addComponent<platform::Light2D>();
        heroLight->intensity = 0.9f;
        hero->luzPlayer = heroLight;
    }
    void TearDown() override {
        world.reset();
        platform::setLogEcho(true);
    }
    lightFollow* place(bool respawn = true) {
        platform::Entity* e = world->instantiate(
            platform::loadTemplate(*world, "templates/camera/light_companion.json"), {kHome, 0.5f});
        auto* light = e->getComponent<lightFollow>();
        light->respawn = respawn;
        return light;
    }
    void frames(int count = 1) { gametest::stepFrames(*world, count, kFrame); }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    void heroTo(float x) {
        hero->entity().setPosition({x, 0.5f});
        frames(3);
    }
    float radius(const lightFollow* l) const { return l->luz->outerRadius; }

    std::unique_ptr<platform::World> world;
    quimby::PlayerMovement* hero = nullptr;
    platform::Light2D* heroLight = nullptr;
};

TEST_F(LightFollowTest, TheHerosOwnLightGoesOutBeforeThePickup) {
    lightFollow* light = place();
    frames(2);
    EXPECT_FLOAT_EQ(heroLight->intensity, 0);
    EXPECT_FALSE(light->cogido);
    EXPECT_FLOAT_EQ(radius(light), lightFollow::kRadiusWaiting);
    seconds(1.1);
    EXPECT_EQ(light->target.get(), &hero->entity());  // its late start found him
}

TEST_F(LightFollowTest, PickedUpItFollowsWithAWiderLightAndTheHeroIsLit) {
    lightFollow* light = place();
    frames(2);
    heroTo(kHome);
    ASSERT_TRUE(light->cogido);
    EXPECT_TRUE(hero->playerLuce);
    EXPECT_TRUE(light->animCont->getBool("cogido"));
    seconds(0.5);
    EXPECT_GT(radius(light), 4);
    EXPECT_LT(radius(light), 9);
    seconds(1);
    const float grown = radius(light);
    EXPECT_GT(grown, 8.8f);  // just under 9, and there it stays
    EXPECT_LT(grown, 9);
    // The hero runs off: the companion follows and keeps its distance.
    heroTo(kHome + 12);
    seconds(4);
    EXPECT_NEAR(light->entity().position().x, kHome + 12, 1.5f + 0.05f);
    EXPECT_FLOAT_EQ(radius(light), grown);
}

TEST_F(LightFollowTest, TouchingItAgainDoesNotRestartItsTime) {
    lightFollow* light = place();
    frames(2);
    heroTo(kHome);
    seconds(10);
    heroTo(kAway);  // far away and back into its area
    heroTo(light->entity().position().x);
    EXPECT_TRUE(light->cogido);
    EXPECT_GT(light->tiempoCogido, 10);
    seconds(7);
    EXPECT_FALSE(hero->playerLuce);  // 17 s after the first touch
    EXPECT_TRUE(light->cogido);      // leaving for a second
}

TEST_F(LightFollowTest, WhenTheTimeIsUpItGoesHomeAndCanBePickedUpAgain) {
    lightFollow* light = place();
    frames(2);
    heroTo(kHome);
    heroTo(kHome - 6);
    seconds(16.8);
    EXPECT_TRUE(hero->playerLuce);
    seconds(0.4);
    EXPECT_FALSE(hero->playerLuce);
    EXPECT_TRUE(light->animPadre->getBool("cogido"));
    EXPECT_TRUE(light->cogido);
    seconds(1.1);
    EXPECT_FALSE(light->cogido);
    EXPECT_FLOAT_EQ(light->entity().position().x, kHome);
    EXPECT_FALSE(light->animPadre->getBool("cogido"));
    EXPECT_FALSE(light->animCont->getBool("cogido"));
    // The second pickup grows the light from 4 again.
    heroTo(kHome);
    EXPECT_TRUE(light->cogido && hero->playerLuce);
    EXPECT_LT(radius(light), 4.5f);
}

TEST_F(LightFollowTest, WithoutRespawnItVanishesThreeSecondsAfterLeaving) {
    lightFollow* light = place(false);
    platform::Entity* companion = &light->entity();
    frames(2);
    heroTo(kHome);
    seconds(18.1);
    ASSERT_FALSE(light->cogido);
    EXPECT_NE(world->findByName("Light companion", true), nullptr);
    seconds(2.8);
    EXPECT_NE(world->findByName("Light companion", true), nullptr);
    seconds(0.4);
    EXPECT_EQ(world->findByName("Light companion", true), nullptr);
    (void)companion;
}

TEST_F(LightFollowTest, OneThatIsGoingForGoodCannotBeTakenAgain) {
    lightFollow* light = place(false);
    frames(2);
    heroTo(kHome);
    seconds(18.1);  // time up, and the second of leaving
    ASSERT_FALSE(light->cogido);
    ASSERT_FALSE(hero->playerLuce);
    heroTo(kAway);
    heroTo(light->entity().position().x);  // touched in its last seconds
    EXPECT_FALSE(light->cogido);
    EXPECT_FALSE(hero->playerLuce);
    seconds(3.5);
    EXPECT_EQ(world->findByName("Light companion", true), nullptr);
    EXPECT_FALSE(hero->playerLuce);  // the hero is not left lit by a companion that is gone
}

}  // namespace
