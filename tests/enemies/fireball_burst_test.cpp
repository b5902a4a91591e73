// The lava fireball and the burst, placed from their shipped templates on a flat ground with
// the hero.
#include <set>
#include <string>

#include "case_names.h"
#include "enemies/bolaDeFuego.h"
#include "enemies/bolaExplota.h"
#include "enemies/goShootGo.h"
#include "game_world.h"
#include "level_objects_fixture.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/template_asset.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace levelobjects {
namespace {

using platform::Vec2;

// Fixture that holds the ball at height 4 over a lava area whose top is at y 2. The tests follow
// it through body() and its own flags, waiting with until() for one event after another.
class FireballTest : public LevelObjectsTest {
  protected:
    void SetUp() override {
        LevelObjectsTest::SetUp();
        lava = gametest::addArea(*world, {10, 1.5f}, {3, 1}, "Death");
        ball =
            world
                ->instantiate(
                    platform::loadTemplate(*world, "templates/enemies/lava_fireball.json"), {10, 4})
                ->getComponent<quimby::bolaDeFuego>();
        frames(1);
    }
    platform::Rigidbody2D& body() { return *ball->rb; }
    // Frames until `done` holds (at most `limit` seconds); the seconds waited.
    template <class F>
    double until(F done, double limit = 5) {
        int n = 0;
        // The condition is tested before a frame runs, so one that already holds gives 0. Running
        // out of time fails nothing by itself: the result is then about `limit`, and the caller's
        // next check has to notice.
        while (!done() && n * kFrame < limit) {
            frames(1);
            ++n;
        }
        return n * kFrame;
    }
    platform::Entity* lava = nullptr;
    quimby::bolaDeFuego* ball = nullptr;
};

TEST_F(FireballTest, ItRestsInTheLavaThenLeapsAndPointsTheWayItGoes) {
    until([&] { return !ball->canJump; });
    EXPECT_TRUE(ball->renderer->flipY) << "falling: pointing down";
    // Each wait starts where the last one ended, so this measures from the touch of the lava, when
    // canJump drops, to the full freeze. The margin of 0.03 is one and a half frames.
    const double rest = until([&] { return body().frozenAll(); });
    EXPECT_NEAR(rest, 0.1, 0.03) << "it sinks for 0.1 s";
    EXPECT_EQ(body().velocity.y, 0);
    const double leap = until([&] { return !body().freezePositionY; });
    EXPECT_NEAR(leap, ball->cooldown, 0.03);
    EXPECT_TRUE(body().freezeRotation);
    EXPECT_NEAR(body().velocity.y, ball->jumpForce, 0.3) << "one upward impulse";
    frames(2);
    EXPECT_FALSE(ball->renderer->flipY) << "rising: pointing up";
    EXPECT_FALSE(ball->canJump);
    // Two frames have passed since the leap, so the check falls about 0.54 s after it, just beyond
    // the half second.
    seconds(0.5);
    EXPECT_TRUE(ball->canJump) << "ready again 0.5 s after the leap";
}

TEST_F(FireballTest, ComingBackIntoTheLavaWithinHalfASecondOfALeapLeapsOnce) {
    // canJump is also false while the ball sinks, so it takes the upward speed to tell the leap
    // from the fall.
    until([&] { return !body().freezePositionY && !ball->canJump && body().velocity.y > 0; }, 3);
    until([&] { return !body().frozenAll() && body().velocity.y > 0; });
    // Straight back into the lava, 0.2 s after the leap.
    seconds(0.1);
    ball->entity().setPosition({10, 3});
    // At 20 units a second it drops 0.4 a step, so three frames take it about 1.2 units down from
    // y 3, past the lava's top at y 2.
    body().setVelocity({0, -20});
    frames(3);
    EXPECT_FALSE(body().frozenAll());
    seconds(0.3);
    EXPECT_FALSE(body().frozenAll()) << "no rest, so no second leap from this dip";
}

TEST_F(FireballTest, LavaOnTheLayerNoPlayerIsNotItsLava) {
    // The tag stays Death and only the layer changes, so the layer alone must make the ball ignore
    // this area.
    lava->setLayer(world->content().layerIndex("noPlayer"));
    ball->entity().setPosition({10, 4});
    seconds(1.5);
    EXPECT_TRUE(ball->canJump);
    EXPECT_FALSE(body().frozenAll());
}

// --- Burst ------------------------------------------------------------------------------

class BurstTest : public LevelObjectsTest {
  protected:
    quimby::bolaExplota* burst(Vec2 at) {
        return world
            ->instantiate(platform::loadTemplate(*world, "templates/enemies/burst.json"), at)
            ->getComponent<quimby::bolaExplota>();
    }
    // Counts the shots present now, not those fired: one that has burst and gone drops out.
    int shots() const { return static_cast<int>(world->findAll<quimby::goShootGo>().size()); }
};

TEST_F(BurstTest, ItFiresTwoToFourAimedShotsAndNeverOneOrFive) {
    std::set<int> counts;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the burst is placed, because it draws its number of shots as it starts.
        // The log is cleared too, or a line from an earlier seed could satisfy the check below.
        platform::globalRandom().seed(seed);
        platform::clearLog();
        quimby::bolaExplota* b = burst({10, 6});
        frames(1);
        const int n = b->disparosRandom;
        counts.insert(n);
        ASSERT_GE(n, quimby::bolaExplota::kFewestShots);
        ASSERT_LE(n, quimby::bolaExplota::kMostShots);
        EXPECT_TRUE(platform::logContains("Tiro" + std::to_string(n)));
        world->destroy(&b->entity());
        frames(1);
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4})) << "every count turns up";
}

TEST_F(BurstTest, TheFirstShotComesOneCooldownAfterItsStartThenOneACooldown) {
    heroTo({16, 1});
    quimby::bolaExplota* b = burst({10, 6});
    frames(1);
    // Set after the first frame, since the burst's own draw at its start would overwrite an
    // earlier value.
    b->disparosRandom = 3;
    std::vector<double> times;
    for (int i = 0; i < 200 && shots() < 3; ++i) {
        const int before = shots();
        frames(1);
        if (shots() > before) times.push_back((i + 1) * kFrame);
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], b->cooldown, 0.03);
    // times[0] leaves out the frame run before the loop. Counted from the placing, all three waits
    // are therefore cooldown plus one frame.
    EXPECT_NEAR(times[1] - times[0], b->cooldown + kFrame, 0.03);
    EXPECT_NEAR(times[2] - times[1], b->cooldown + kFrame, 0.03);
    seconds(3);
    EXPECT_EQ(b->disparos, 3) << "then it rests";
}

TEST_F(BurstTest, EachShotIsLaunchedAtTheHero) {
    heroTo({16, 1});
    quimby::bolaExplota* b = burst({10, 6});
    frames(1);
    // Makes the next shot due at once, so the following frame fires exactly one.
    b->cooldownReal = b->cooldown;
    frames(1);
    ASSERT_EQ(shots(), 1);
    const Vec2 v = world->findFirst<quimby::goShootGo>()
                       ->entity()
                       .getComponent<platform::Rigidbody2D>()
                       ->velocity;
    // Dividing by the length compares directions alone. With the hero at (16, 1) the offset is (6,
    // -5), its length 7.81 and the direction about (0.77, -0.64).
    const Vec2 toHero = heroEntity->position() - Vec2{10, 6};
    EXPECT_NEAR(v.length(), b->fuerzaDisparo, 0.1);
    EXPECT_NEAR(v.x / v.length(), toHero.x / toHero.length(), 0.01);
    EXPECT_NEAR(v.y / v.length(), toHero.y / toHero.length(), 0.01);
}

}  // namespace
}  // namespace levelobjects
