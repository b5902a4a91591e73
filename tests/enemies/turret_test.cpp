// The turret, placed from its shipped template on a flat ground with the hero: aiming, the
// firing clock, re-entry, alwaysTrack and its death.
#include <cmath>
#include <string>

#include "case_names.h"
#include "enemies/disparadorLogic.h"
#include "enemies/goShootGo.h"
#include "enemies/muerteEnemigo.h"
#include "level_objects_fixture.h"
#include "platform/core/template_asset.h"
#include "platform/physics/rigidbody.h"

namespace levelobjects {
namespace {

using platform::Vec2;
using quimby::disparadorLogic;

// --- Aiming -----------------------------------------------------------------------------

struct AimCase {
    // Angles are in degrees, with 0 pointing straight up and positive values turning left. A
    // maxStep of 3.6 is what 180 degrees a second allows in one frame of 0.02 s.
    const char* name;
    float rotation;
    Vec2 target;  // seen from the barrel at the origin
    float maxStep;
    float expected;
};

class TurretAimTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(TurretAimTest, TheBarrelTurnsTheShortestWayByAtMostItsStep) {
    const AimCase& c = GetParam();
    EXPECT_NEAR(disparadorLogic::turnedTowards(c.rotation, {0, 0}, c.target, c.maxStep), c.expected,
                1e-3);
}

// For the target (1, -4) the wanted angle is about -166, the same as 194. From 170 the short way
// is 24 degrees upwards, cut to 3.6, which gives 173.6. The wound-up case shows that the result
// stays near the angle it started from: 720 goes to 630, not to -90.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurretAimTest,
    ::testing::Values(AimCase{"above_reached_at_once", 10, {0, 5}, 180, 0},
                      AimCase{"right_is_minus_90", 0, {3, 0}, 180, -90},
                      AimCase{"left_is_90_step_limited", 0, {-3, 0}, 3.6f, 3.6f},
                      AimCase{"closer_than_a_step_lands_exactly", 88, {-3, 0}, 3.6f, 90},
                      AimCase{"across_the_back_the_short_way", 170, {1, -4}, 3.6f, 173.6f},
                      AimCase{"from_a_wound_up_angle", 720, {3, 0}, 180, 630}),
    testsupport::caseNames([](const AimCase& c) { return c.name; }));

// --- Firing -----------------------------------------------------------------------------

class TurretTest : public LevelObjectsTest {
  protected:
    static constexpr Vec2 kTurret{10, 1};
    void SetUp() override {
        LevelObjectsTest::SetUp();
        turret = world
                     ->instantiate(platform::loadTemplate(*world, "templates/enemies/turret.json"),
                                   kTurret)
                     ->getComponent<disparadorLogic>();
        // A period of one second keeps the expected times simple; it is set before the turret's
        // first frame.
        turret->tiempoDisparo = 1;
        frames(1);
    }
    int shots() const { return static_cast<int>(world->findAll<quimby::goShootGo>().size()); }
    // Frames until the next shot leaves (or `limit` seconds pass); the seconds waited.
    double untilShot(double limit = 5) {
        // Without a shot the result is about `limit`, which the caller's comparison with the
        // period then rejects.
        const int before = shots();
        int n = 0;
        while (shots() == before && n * kFrame < limit) {
            frames(1);
            ++n;
        }
        return n * kFrame;
    }
    Vec2 lastShotSpeed() {
        // Takes whichever shot is found first, so call it while exactly one exists. With none
        // there is nothing to read.
        return world->findFirst<quimby::goShootGo>()
            ->entity()
            .getComponent<platform::Rigidbody2D>()
            ->velocity;
    }
    disparadorLogic* turret = nullptr;
};

TEST_F(TurretTest, ItFiresEveryPeriodAtTheHeroWhileHeIsInRange) {
    // Two seconds, twice the period, so a turret that ignored the range would have fired.
    frames(100);
    EXPECT_EQ(shots(), 0) << "he is far away";
    heroTo({14, 1});
    EXPECT_TRUE(turret->dentro);
    EXPECT_NEAR(untilShot(), 1, 0.05);
    const Vec2 v = lastShotSpeed();
    EXPECT_NEAR(v.length(), turret->fuerzaDisparo, 0.1) << "one impulse of fuerzaDisparo";
    // The shot is aimed from the turret's own position, but the barrel's angle is measured from
    // its sprite, so the two checks use different origins.
    const Vec2 toHero = heroEntity->position() - kTurret;
    EXPECT_NEAR(v.x / v.length(), toHero.x / toHero.length(), 0.01) << "from the turret at him";
    EXPECT_NEAR(v.y / v.length(), toHero.y / toHero.length(), 0.01);
    EXPECT_NEAR(untilShot(), 1, 0.05) << "and again a period later";
    const Vec2 fromBarrel = heroEntity->position() - turret->sprite->position();
    EXPECT_NEAR(turret->sprite->rotation(), -90 + std::atan2(fromBarrel.y, fromBarrel.x) * 57.2958f,
                0.1)
        << "the barrel has turned to him";
}

TEST_F(TurretTest, TheBarrelTurnsAtMost180DegreesASecond) {
    heroTo({4, 1});  // to its left: about 90 degrees from straight up
    const float start = turret->sprite->rotation();
    frames(10);
    // Ten frames are 0.2 s, so it turns 36 of the roughly 90 degrees and is still on its way. The
    // margin of 4 is a little over one frame's turn.
    EXPECT_NEAR(turret->sprite->rotation() - start, 180 * 0.2f, 4);
}

TEST_F(TurretTest, LeavingAndComingBackWaitsAFullPeriod) {
    heroTo({14, 1});
    seconds(0.8);
    heroTo(kAway);
    EXPECT_FALSE(turret->dentro);
    EXPECT_EQ(turret->cooldown, 0);
    seconds(1);
    EXPECT_EQ(shots(), 0);
    // Zero extra frames, so that the wait is counted from the very moment he returns.
    heroTo({14, 1}, 0);
    EXPECT_NEAR(untilShot(), 1, 0.05) << "not the 0.2 s that were left";
}

TEST_F(TurretTest, WithAlwaysTrackItFiresAtTheHeroAnywhere) {
    turret->alwaysTrack = true;
    heroTo({60, 1});
    EXPECT_NEAR(untilShot(), 1, 0.05);
    EXPECT_GT(lastShotSpeed().x, 0) << "towards him";
    EXPECT_TRUE(turret->dentro);
}

TEST_F(TurretTest, DeadItStopsAndIsGoneASecondLater) {
    heroTo({14, 1});
    seconds(0.5);
    turret->muerteEnem->Muerte();
    platform::Ref<platform::Entity> ref = &turret->entity();
    // He had been in range for 0.5 s, so the next shot was due 0.5 s from now. None after 0.9 s
    // means that death stopped the clock, even though the turret is still there.
    seconds(0.9);
    EXPECT_EQ(shots(), 0);
    seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(TurretTest, TheRobotsShotKillsIt) {
    hero->miraDerecha = true;
    // The shot starts three units to the left, level with the entity that holds the death
    // component, and flies right because the hero faces that way.
    world->instantiate(platform::loadTemplate(*world, "hero/disparo.json"),
                       turret->muerteEnem->entity().position() + Vec2{-3, 0});
    seconds(0.4);
    EXPECT_TRUE(turret->muerteEnem->muerto);
}

}  // namespace
}  // namespace levelobjects
