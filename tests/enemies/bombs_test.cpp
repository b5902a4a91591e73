// The bombs, placed from their shipped templates on a flat ground with the hero: the thrown
// stick, the stick that blows up on the spot and the gnome's falling bomb.
#include <string>

#include "case_names.h"
#include "enemies/goBombGo.h"
#include "game_world.h"
#include "level_objects_fixture.h"
#include "platform/core/log.h"
#include "platform/core/template_asset.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"

namespace levelobjects {
namespace {

using platform::Vec2;
using quimby::goBombGo;

// The tests spawn a bomb from one of these templates near or away from the hero, let frames pass
// and read the bomb's own state. A bomb goes from falling or flying, to active with its blast
// circle on, to blast off after 0.1 s, to destroyed a second after the explosion. The hero's
// EstaVivo tells whether the blast reached him, so he has to be placed before the bomb is spawned
// wherever the first frames count.
constexpr const char* kThrown = "templates/level/dynamite_thrown.json";
constexpr const char* kOnTheSpot = "templates/level/dynamite_blast.json";
constexpr const char* kGnomeBomb = "templates/enemies/gnome_bomb.json";

class BombTest : public LevelObjectsTest {
  protected:
    // Returns a raw pointer to the component, which ends with its entity. Tests that wait for the
    // bomb to disappear therefore keep a Ref to the entity and test that instead.
    goBombGo* spawn(const std::string& file, Vec2 at) {
        return world->instantiate(platform::loadTemplate(*world, file), at)
            ->getComponent<goBombGo>();
    }
};

// The hero is put at the same x first, because the explosion already happens inside spawn and must
// find him there.
TEST_F(BombTest, OneMadeToExplodeKillsTheHeroInTheFrameThatSpawnsIt) {
    heroTo({10, 1});
    goBombGo* bomb = spawn(kOnTheSpot, {10, 1.3f});
    EXPECT_FALSE(hero->EstaVivo) << "before any frame has run";
    EXPECT_TRUE(bomb->active);
    EXPECT_TRUE(bomb->circleCollider->enabled()) << "its blast is on";
    EXPECT_FLOAT_EQ(noise->amplitudeGain, bomb->shakeIntensity);
    platform::Ref<platform::Entity> ref = &bomb->entity();
    frames(6);
    EXPECT_FALSE(bomb->circleCollider->enabled()) << "for 0.1 s";
    EXPECT_TRUE(bomb->active);
    seconds(0.9);
    EXPECT_FALSE(ref) << "gone a second after it exploded";
}

struct ThrowCase {
    const char* name;
    bool miraDerecha;
    float direction;
};

class BombThrowTest : public BombTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(BombThrowTest, TheThrownStickFliesTheWayTheHeroFacesAndExplodesWhereItLands) {
    heroTo({20, 1});
    // Set before the stick is spawned, since its direction comes from the way he faces at the
    // throw.
    hero->miraDerecha = GetParam().miraDerecha;
    goBombGo* bomb = spawn(kThrown, {20, 1.3f});
    frames(3);
    EXPECT_TRUE(bomb->lanzado);
    EXPECT_NEAR(bomb->rb->velocity.x, GetParam().direction * bomb->fuerza * 0.02f, 1e-3);
    EXPECT_FALSE(bomb->active);
    seconds(1);
    ASSERT_TRUE(bomb->active) << "it has come down";
    // Multiplying by the direction makes both ways count as positive distance: a stick thrown left
    // that lands at x = 18 gives (18 - 20) * -1 = 2, which passes.
    EXPECT_GT((bomb->entity().position().x - 20) * GetParam().direction, 1);
    EXPECT_FALSE(bomb->collider->enabled());
    // Both axes are frozen, so the exploded stick stays where it came down although its solid
    // collider is off.
    EXPECT_TRUE(bomb->rb->freezePositionX && bomb->rb->freezePositionY);
    EXPECT_TRUE(hero->EstaVivo) << "the stick never touches its thrower";
}

INSTANTIATE_TEST_SUITE_P(Cases, BombThrowTest,
                         ::testing::Values(ThrowCase{"facing_right", true, 1},
                                           ThrowCase{"facing_left", false, -1}),
                         testsupport::caseNames([](const ThrowCase& c) { return c.name; }));

struct BlastCase {
    const char* name;
    float heroX;  // the gnome's bomb falls at x = 10
    bool heroDies;
};

class GnomeBombTest : public BombTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(GnomeBombTest, ItFallsAndItsBlastKillsTheHeroOnlyNearBy) {
    heroTo({GetParam().heroX, 1});
    goBombGo* bomb = spawn(kGnomeBomb, {10, 5});
    frames(2);
    // Taken after two frames as the reference: falling speed is negative, so a bomb that is pushed
    // down must show a smaller value ten frames later.
    const float speed = bomb->rb->velocity.y;
    frames(10);
    EXPECT_LT(bomb->rb->velocity.y, speed) << "pushed down";
    EXPECT_FALSE(bomb->lanzado) << "never thrown";
    // Watched frame by frame: an exploded bomb is gone a second later.
    for (int i = 0; i < 100 && !bomb->active; ++i) frames(1);
    ASSERT_TRUE(bomb->active);
    frames(2);  // its blast reaches him
    EXPECT_NEAR(bomb->entity().position().x, 10, 1e-3);
    EXPECT_EQ(!hero->EstaVivo, GetParam().heroDies);
}

// The outcomes fix the reach of the blast between 0.9 units, which kills, and 2 units, which does
// not.
INSTANTIATE_TEST_SUITE_P(Cases, GnomeBombTest,
                         ::testing::Values(BlastCase{"on_him", 10, true},
                                           BlastCase{"beside_him", 10.9f, true},
                                           BlastCase{"two_units_away", 12, false}),
                         testsupport::caseNames([](const BlastCase& c) { return c.name; }));

TEST_F(BombTest, ItExplodesOnce) {
    goBombGo* bomb = spawn(kGnomeBomb, {10, 2});
    seconds(1);
    ASSERT_TRUE(bomb->active);
    // Longer than the 0.1 s the blast lasts, so the circle is off and a second explosion would
    // show by turning it on again.
    seconds(0.2);
    ASSERT_FALSE(bomb->circleCollider->enabled());
    bomb->explotar();  // an animation, a second hit: nothing more happens
    EXPECT_FALSE(bomb->circleCollider->enabled());
    platform::Ref<platform::Entity> ref = &bomb->entity();
    // At least 0.2 + 0.85 = 1.05 s after the first explosion but only 0.85 s after the second
    // call. A countdown restarted by that call would leave the bomb in the world.
    seconds(0.85);
    EXPECT_FALSE(ref) << "still gone a second after the first explosion";
}

struct CeilingCase {
    const char* name;
    const char* file;
    bool explodes;
};

class BombCeilingTest : public BombTest, public ::testing::WithParamInterface<CeilingCase> {};

// The bomb starts at height 12 and is still in the air after three frames, so only the hero's flag
// can set it off. He stands ten units away, well out of the blast's reach, and yet dies with the
// automatic one: his death here does not depend on distance.
TEST_P(BombCeilingTest, TheCarriedStickHittingACeilingSetsOffAutomaticBombs) {
    heroTo({20, 1});
    goBombGo* bomb = spawn(GetParam().file, {10, 12});
    frames(3);
    hero->tocoTechoTnt = true;
    frames(1);
    EXPECT_EQ(bomb->active, GetParam().explodes);
    EXPECT_EQ(bomb->yaExplote, GetParam().explodes);
    EXPECT_EQ(!hero->EstaVivo, GetParam().explodes);
}

INSTANTIATE_TEST_SUITE_P(Cases, BombCeilingTest,
                         ::testing::Values(CeilingCase{"automatic", kGnomeBomb, true},
                                           CeilingCase{"thrown", kThrown, false}),
                         testsupport::caseNames([](const CeilingCase& c) { return c.name; }));

TEST_F(BombTest, WithoutAFollowCameraItSaysSoAndStillExplodes) {
    world->destroy(&noise->entity());
    // Lets the destruction take effect before the bomb looks for a camera.
    frames(1);
    // Empties the log so that the message found below comes from this bomb.
    platform::clearLog();
    goBombGo* bomb = spawn(kGnomeBomb, {10, 2});
    seconds(1);
    EXPECT_TRUE(platform::logContains("goBombGo: the scene has no follow camera"));
    EXPECT_TRUE(bomb->active);
}

}  // namespace
}  // namespace levelobjects
