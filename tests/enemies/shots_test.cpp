// The shot, placed from its shipped templates on a flat ground with the hero: its flight, what
// ends it, and what it kills.
#include <string>

#include "case_names.h"
#include "enemies/goShootGo.h"
#include "enemies/muerteEnemigo.h"
#include "game_world.h"
#include "level/cristalProtector.h"
#include "level/rompibleLogic.h"
#include "level_objects_fixture.h"
#include "platform/core/template_asset.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"

namespace levelobjects {
namespace {

using platform::Vec2;

constexpr const char* kHeroShot = "hero/disparo.json";
constexpr const char* kEnemyShot = "templates/enemies/enemy_shot.json";

class ShotTest : public LevelObjectsTest {
  protected:
    // No frame runs here, so a caller can still set the speed, the position or the shot's fields
    // before its first update.
    platform::Entity* spawn(const std::string& file, Vec2 at) {
        return world->instantiate(platform::loadTemplate(*world, file), at);
    }
    quimby::goShootGo* shotOf(platform::Entity* e) { return e->getComponent<quimby::goShootGo>(); }
    // An enemy shot launched at `speed` (what a turret's impulse gives it).
    quimby::goShootGo* launched(Vec2 at, Vec2 speed) {
        platform::Entity* e = spawn(kEnemyShot, at);
        e->getComponent<platform::Rigidbody2D>()->setVelocity(speed);
        return shotOf(e);
    }
};

// --- Flight -----------------------------------------------------------------------------

struct FacingCase {
    // `direction` is the sign of the expected speed and has to agree with `miraDerecha`: 1 for
    // true, -1 for false.
    const char* name;
    bool miraDerecha;
    float direction;
};

class ShotFacingTest : public ShotTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(ShotFacingTest, TheRobotsShotFliesStraightTheWayTheHeroFaces) {
    // The facing is set before the shot exists, because the shot takes its direction from the hero
    // when it launches.
    hero->miraDerecha = GetParam().miraDerecha;
    platform::Entity* e = spawn(kHeroShot, {10, 4});
    quimby::goShootGo* shot = shotOf(e);
    frames(3);
    auto* body = e->getComponent<platform::Rigidbody2D>();
    EXPECT_TRUE(shot->lanzado);
    // A force that acts for one step of 0.02 s adds fuerza * 0.02 to the speed. With a fuerza of
    // 100 that would be 2 units a second, and the ten frames below (0.2 s) would cover 0.4 units.
    EXPECT_NEAR(body->velocity.x, GetParam().direction * shot->fuerza * 0.02f, 1e-3)
        << "one push, for one physics step";
    EXPECT_EQ(body->velocity.y, 0) << "no gravity";
    const float x = e->position().x;
    frames(10);
    EXPECT_NEAR(e->position().x - x, GetParam().direction * shot->fuerza * 0.02f * 0.2f, 0.01)
        << "the push is given once: it keeps its speed";
    // `active` marks a shot that has burst, not one in flight, so a flying shot has it false.
    EXPECT_FALSE(shot->active);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotFacingTest,
                         ::testing::Values(FacingCase{"facing_right", true, 1},
                                           FacingCase{"facing_left", false, -1}),
                         testsupport::caseNames([](const FacingCase& c) { return c.name; }));

TEST_F(ShotTest, AnAutomaticShotIsPushedDownEveryFrame) {
    platform::Entity* e = spawn(kEnemyShot, {10, 8});
    quimby::goShootGo* shot = shotOf(e);
    // Both fields go in before the first frame, so the shot never takes the single push of a
    // thrown one.
    shot->Automatico = true;
    shot->fuerza = 5;
    frames(2);
    auto* body = e->getComponent<platform::Rigidbody2D>();
    const float before = body->velocity.y;
    frames(10);
    // Each frame adds 5 * 0.02 = 0.1 downwards, so ten frames add 1. Taking the difference keeps
    // the two warm-up frames out of the sum.
    EXPECT_NEAR(body->velocity.y - before, -5 * 0.02f * 10, 1e-3);
    EXPECT_FALSE(shot->lanzado);
}

// --- What ends it -----------------------------------------------------------------------

struct EndCase {
    const char* name;
    const char* what;  // "wall", a trigger's tag, or "hero"
    bool heroDies;
};

class ShotEndTest : public ShotTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ShotEndTest, ItBurstsOnceFreezesAndIsGoneASecondLater) {
    const EndCase& c = GetParam();
    // Held as a string so that the comparisons below look at the text and not at the pointers.
    const std::string what = c.what;
    if (what == "wall")
        gametest::addBlock(*world, {14, 3}, {1, 4});
    else if (what == "hero")
        heroTo({14, 1});
    else
        gametest::addArea(*world, {14, 3}, {1, 4}, what);
    // The near side of the wall or area is at x 13.5, so at 10 units a second the shot needs at
    // most 0.25 s. After 0.4 s it has burst but is still well inside its last second. The low
    // height lets the same flight meet the hero on the ground.
    quimby::goShootGo* shot = launched({11, 1.1f}, {10, 0});
    platform::Entity* e = &shot->entity();
    seconds(0.4);
    ASSERT_TRUE(shot->active) << "it reached the " << what;
    EXPECT_EQ(!hero->EstaVivo, c.heroDies);
    EXPECT_LT(e->position().x, 14);
    EXPECT_FALSE(shot->collider->enabled());
    EXPECT_FALSE(shot->renderer->enabled());
    EXPECT_FALSE(shot->luz->enabled());
    EXPECT_EQ(shot->rb->velocity.x, 0);
    EXPECT_TRUE(shot->rb->freezePositionX && shot->rb->freezePositionY);
    if (!c.heroDies) {  // his death shakes the view its own way
        EXPECT_FLOAT_EQ(noise->amplitudeGain, shot->shakeIntensity);
        EXPECT_FLOAT_EQ(noise->frequencyGain, quimby::goShootGo::kShakeFrequency);
    }
    const Vec2 at = e->position();
    frames(5);
    EXPECT_EQ(e->position().x, at.x) << "frozen where it burst";
    seconds(0.3);
    if (!c.heroDies) {
        EXPECT_EQ(noise->amplitudeGain, 0) << "the shake is over";
    }
    // The reference turns false once the entity is destroyed, whereas the plain pointer `e` would
    // dangle. It is taken about 0.8 s into the flight, while the shot still exists.
    platform::Ref<platform::Entity> ref = e;
    seconds(0.7);
    EXPECT_FALSE(ref) << "gone 1 s after the burst";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotEndTest,
                         ::testing::Values(EndCase{"a_wall", "wall", false},
                                           EndCase{"lava", "Death", false},
                                           EndCase{"an_electric_area", "electrico", false},
                                           EndCase{"the_hero", "hero", true}),
                         testsupport::caseNames([](const EndCase& c) { return c.name; }));

TEST_F(ShotTest, OtherTriggerAreasLetItThrough) {
    // A trigger with a tag that does not end shots. In 0.6 s the shot covers about 6 units, from x
    // 11 to 17, which is clear of the area's far side at 14.5.
    gametest::addArea(*world, {14, 3}, {1, 4}, "trampolin");
    quimby::goShootGo* shot = launched({11, 2}, {10, 0});
    seconds(0.6);
    EXPECT_FALSE(shot->active);
    EXPECT_GT(shot->entity().position().x, 15);
}

TEST_F(ShotTest, WithoutAFollowCameraItBurstsWithoutAShake) {
    // The frame lets the destruction take effect before a shot can look for the camera. `noise`
    // must not be read after this.
    world->destroy(&noise->entity());
    frames(1);
    gametest::addBlock(*world, {14, 3}, {1, 4});
    quimby::goShootGo* shot = launched({11, 2}, {10, 0});
    seconds(0.4);
    EXPECT_TRUE(shot->active);
}

// --- Breakable blocks and walls ------------------------------------------------------------

// The robot's shot fired at a shipped breakable block (its trigger a little wider than its
// stone), from `gap` units between the shot's edge and the stone: point-blank (already
// overlapping) or from afar, at several offsets within one physics step, so that the stone's
// touch and the trigger's come in one step in either order.
struct BlockCase {
    const char* name;
    // Distance from the shot's edge to the surface, used by the block and the wall tests alike. A
    // negative gap starts the shot inside: -0.05 puts its edge 0.05 units past the surface.
    float gap;
};

class ShotBlockTest : public ShotTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ShotBlockTest, TheShotThatMeetsABreakableBlockBreaksItAndIsSpent) {
    constexpr Vec2 kBlock{16, 1.6f};
    constexpr float kFace = kBlock.x - 0.5f;  // the stone's near side
    auto* block = place("breakable_block.json", kBlock)->getComponent<quimby::rompibleLogic>();
    frames(2);
    hero->miraDerecha = true;
    // The radius is known only once the shot exists, so it is placed anywhere and then moved. No
    // frame runs in between. For a radius of 0.2 and a gap of 3 the centre would go to 15.5 - 3 -
    // 0.2 = 12.3.
    platform::Entity* e = spawn(kHeroShot, {0, kBlock.y});
    quimby::goShootGo* shot = shotOf(e);
    const float radius = e->getComponent<platform::CircleCollider>()->radius;
    e->setPosition({kFace - GetParam().gap - radius, kBlock.y});
    seconds(0.5);
    EXPECT_FALSE(block->objeto->activeSelf()) << "the block broke";
    EXPECT_FALSE(block->collider->enabled());
    // Both endings are right, since the order of the two touches in a step is open. Meeting the
    // stone first spends the shot; meeting the trigger first breaks the block, and the shot goes
    // on through the space left. What may not happen is a burst shot whose collider still works.
    if (shot->active) {
        EXPECT_FALSE(shot->collider->enabled()) << "spent, it touches nothing more";
    } else {
        EXPECT_GT(e->position().x, kBlock.x + 1) << "unspent, it flew on through the gap";
        EXPECT_TRUE(shot->collider->enabled());
    }
}

// The last three gaps grow by 0.07, a quarter of the 0.28 units the shot covers in a step, so that
// contact falls at different points within a step.
INSTANTIATE_TEST_SUITE_P(Cases, ShotBlockTest,
                         ::testing::Values(BlockCase{"point_blank", -0.05f},
                                           BlockCase{"touching", 0}, BlockCase{"three_units", 3},
                                           BlockCase{"three_units_and_a_quarter_step", 3.07f},
                                           BlockCase{"three_units_and_half_a_step", 3.14f},
                                           BlockCase{"three_units_and_three_quarters", 3.21f}),
                         testsupport::caseNames([](const BlockCase& c) { return c.name; }));

// Two shots fired 0.35 s apart at a wall from point-blank: with the muzzle just short of it
// or already in it (the hero against the wall).
class ShotWallTest : public ShotTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ShotWallTest, TwoShotsInARowBothBurstOnTheWall) {
    constexpr float kFace = 14.5f;
    gametest::addBlock(*world, {15, 3}, {1, 4});
    hero->miraDerecha = true;
    // The second shot leaves 0.35 s after the first, whose burst entity stays on the wall for a
    // second. The first must therefore neither stop nor shift the second.
    for (int i = 0; i < 2; ++i) {
        platform::Entity* e = spawn(kHeroShot, {0, 1.6f});
        const float radius = e->getComponent<platform::CircleCollider>()->radius;
        e->setPosition({kFace - GetParam().gap - radius, 1.6f});
        quimby::goShootGo* shot = shotOf(e);
        frames(3);
        ASSERT_TRUE(shot->active) << "shot " << i << " burst";
        EXPECT_FALSE(shot->collider->enabled()) << "shot " << i << " spent at once";
        // The centre has to end one radius from the wall for every gap, so a shot that started
        // 0.05 inside may be no deeper than that when it freezes.
        EXPECT_NEAR(e->position().x, kFace - radius, 0.05f) << "shot " << i << " on the wall";
        // The three frames above count towards the 0.35 s between shots, which leaves 0.29 s to
        // wait.
        seconds(0.35 - 3 * kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotWallTest,
                         ::testing::Values(BlockCase{"in_the_wall", -0.05f},
                                           BlockCase{"touching", 0},
                                           BlockCase{"short_of_it", 0.08f}),
                         testsupport::caseNames([](const BlockCase& c) { return c.name; }));

// --- What it kills ----------------------------------------------------------------------

struct TargetCase {
    const char* name;
    const char* file;
    bool shotBursts;  // the target's area is deadly (tagged Death), so the shot ends on it
};

class ShotTargetTest : public ShotTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ShotTargetTest, TheRobotsShotKillsWhatShotsKill) {
    const TargetCase& c = GetParam();
    platform::Entity* target = spawn(c.file, {16, 1.6f});
    frames(2);
    hero->miraDerecha = true;
    // Fired at the height the target has after two frames, not the one it was placed at, so a
    // target that has settled or moved is still met.
    quimby::goShootGo* shot = shotOf(spawn(kHeroShot, {12, target->position().y}));
    platform::Ref<platform::Entity> ref = target;
    seconds(0.5);
    ASSERT_TRUE(ref) << "it lingers a second after its death";
    // One body serves both kinds of target by asking which component is there. A new case needs
    // one of the two, or its death goes unchecked.
    if (auto* enemy = target->getComponent<quimby::muerteEnemigo>()) {
        EXPECT_TRUE(enemy->muerto);
    }
    if (auto* crystal = target->getComponent<quimby::cristalProtector>()) {
        EXPECT_TRUE(crystal->roto);
    }
    // Death alone does not stop a shot: it bursts on the bat, whose area is deadly, and passes
    // through the practice target and the crystal after killing them.
    EXPECT_EQ(shot->active, c.shotBursts);
    EXPECT_TRUE(hero->EstaVivo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotTargetTest,
    ::testing::Values(TargetCase{"thorn_bat", "templates/enemies/thorn_bat.json", true},
                      TargetCase{"practice_target", "templates/level/practice_target.json", false},
                      TargetCase{"crystal", "templates/level/crystal_protector.json", false}),
    testsupport::caseNames([](const TargetCase& c) { return c.name; }));

}  // namespace
}  // namespace levelobjects
