// The medal: its pick-up, how it follows the hero, and how it is counted at the goal.
#include "goal_fixture.h"

#include "case_names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace goaltest {
namespace {

using platform::Vec2;

class MedalTest : public GoalTest {
  protected:
    int oneShots() const {
        auto* audio = world->system<platform::AudioSystem>();
        return static_cast<int>(audio->mixer().oneShotCount(medal->sonido->mixerSource()));
    }
    platform::Entity* root() const { return medal->Padre.get(); }
    platform::ParticleSystem* trail() const { return medal->partiCogidas.get(); }
};

TEST_F(MedalTest, ThePickUpTakesItOffItsParachute) {
    load();
    ASSERT_TRUE(medal->paraPadre && medal->paraPadreSprite);
    EXPECT_FALSE(trail()->isPlaying());
    touchMedal();
    EXPECT_TRUE(medal->cogido);
    EXPECT_EQ(medal->target.get(), heroEntity);
    EXPECT_FALSE(medal->coll->enabled());
    EXPECT_TRUE(trail()->isPlaying());
    EXPECT_EQ(medal->paraPadre->speed(), 0);
    EXPECT_FALSE(medal->paraPadreSprite->enabled());
    EXPECT_TRUE(medal->animator->isInState("cogida"));
    EXPECT_EQ(oneShots(), 1);

    // Touched again while carried, it does nothing more.
    medal->onTriggerEnter(*heroEntity->getComponent<platform::BoxCollider>());
    EXPECT_EQ(oneShots(), 1);
}

TEST_F(MedalTest, AtTheGoalItBurstsAndGoes) {
    load();
    touchMedal();
    touchGoal();
    EXPECT_FALSE(trail()->isPlaying());
    EXPECT_TRUE(medal->particulas->isPlaying());
    EXPECT_FALSE(medal->spriteMedalla->enabled());
    EXPECT_EQ(oneShots(), 2);
    world->time().timeScale =
        1;  // the result screen stopped the clock; the medal goes in game time
    frames(55);
    EXPECT_EQ(entity("MedalRoot"), nullptr);
}

TEST_F(MedalTest, AMedalWonBeforeLooksOwnedAndSparklesWhite) {
    const platform::Color white{1, 1, 1, 1};
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "won before" : "new");
        manager->medals[kLevel] = owned;
        manager->watermelon[kLevel] = owned;
        load();
        trail()->startColor = {1, 0.8f, 0.2f, 1};
        medal->particulas->startColor = {1, 0.8f, 0.2f, 1};
        EXPECT_EQ(medal->animator->getBool("cogido"), owned);
        frames(1);
        EXPECT_EQ(medal->animator->isInState("vieja"), owned);
        touchMedal();
        EXPECT_EQ(trail()->startColor == white, owned);
        touchGoal();
        EXPECT_EQ(medal->particulas->startColor == white, owned);
    }
}

// One frame of following from a distance d to the right of the hero, speed 2, frame 0.02 s.
struct Follow {
    float d;
    float after;
};

class MedalFollow : public MedalTest, public ::testing::WithParamInterface<Follow> {};

TEST_P(MedalFollow, KeepsItsDistanceFromTheHero) {
    const Follow c = GetParam();
    load();
    touchMedal();
    heroTo(0);
    frames(20);  // the hero settles on the ground
    const Vec2 hero = heroEntity->position();
    root()->setPosition(hero + Vec2{c.d, 0});
    frames(1);
    const Vec2 now = root()->position();
    EXPECT_NEAR((now - hero).length(), c.after, 1e-4f);
    EXPECT_NEAR(now.y, hero.y, 1e-5f);  // straight along the line to the hero
    EXPECT_GE(now.x, hero.x);           // never past him
}

INSTANTIATE_TEST_SUITE_P(
    Distances, MedalFollow,
    ::testing::Values(
        // Beyond 1.5 the step is (speed + t * 9 speed) dt with t = (d - 1.5) / d.
        Follow{3, 3 - (2 + 0.5f * 18) * 0.02f}, Follow{10, 10 - (2 + 0.85f * 18) * 0.02f},
        Follow{1.6f, 1.6f - (2 + (0.1f / 1.6f) * 18) * 0.02f},
        // Between 0.2 and 1.5 it stays.
        Follow{1.5f, 1.5f}, Follow{1, 1}, Follow{0.2f, 0.2f},
        // Closer than 0.2 it steps away at its own speed; on the hero it has no way to go.
        Follow{0.1f, 0.1f + 2 * 0.02f}, Follow{0, 0}),
    testsupport::caseNames([](const Follow& c) { return testsupport::describe("d", c.d); }));

TEST_F(MedalTest, ItNeverOvershootsTheHero) {
    load();
    touchMedal();
    heroTo(0);
    frames(20);
    medal->speed = 1000;
    const Vec2 hero = heroEntity->position();
    root()->setPosition(hero + Vec2{2, 0});
    frames(1);
    EXPECT_NEAR((root()->position() - hero).length(), 0, 1e-4f);
}

TEST_F(MedalTest, ItStandsStillWhileTheGameIsPaused) {
    load();
    touchMedal();
    heroTo(0);
    frames(20);
    root()->setPosition(heroEntity->position() + Vec2{4, 0});
    world->time().timeScale = 0;
    const Vec2 before = root()->position();
    frames(10);
    EXPECT_EQ(root()->position(), before);
}

}  // namespace
}  // namespace goaltest
