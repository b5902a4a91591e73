// Crumbling blocks, breakable and powder blocks and the dynamite, as shipped in their templates.
#include <string>

#include "case_names.h"
#include "level/bloqueRompible.h"
#include "level/bloqueRompible2.h"
#include "level/dinamitaLogic.h"
#include "level/rompibleLogic.h"
#include "level/rompibleTntLogic.h"
#include "level_objects_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace levelobjects {
namespace {

using platform::Vec2;

// A body dropped at `at` with a tag ("Death", "dinamita", ...).
platform::Entity* dropBody(platform::World& world, Vec2 at, const std::string& tag,
                           bool trigger = false) {
    platform::Entity* e = world.createEntity(tag + " body");
    e->setTag(tag);
    e->setPosition(at);
    // The body makes it fall, so the tests place it above the target and wait for it to arrive.
    e->addComponent<platform::Rigidbody2D>();
    auto* box = e->addComponent<platform::BoxCollider>();
    box->size = {0.4f, 0.4f};
    // As a trigger it is reported on contact but does not come to rest on what it meets.
    box->isTrigger = trigger;
    return e;
}

// --- Crumbling block --------------------------------------------------------------------

class CrumbleBlockTest : public LevelObjectsTest {
  protected:
    static constexpr Vec2 kAt{5, 1};  // resting on the ground
    static constexpr Vec2 kOnTop{5, 2.05f};
    quimby::bloqueRompible* block = nullptr;

    void SetUp() override {
        LevelObjectsTest::SetUp();
        block = place("crumble_block.json", kAt)->getComponent<quimby::bloqueRompible>();
        // Lets the placed block start before a test touches it.
        frames(2);
    }
    platform::Entity& solid() { return *block->entity().findChild("Bloque"); }
    // Solid and visible together. Either one switched off is enough to make this false.
    bool standing() {
        return solid().getComponent<platform::BoxCollider>()->enabled() &&
               solid().getComponent<platform::SpriteRenderer>()->enabled();
    }
};

// Follows one whole cycle, checking shortly before and shortly after each change, so a change that
// comes too early fails as well as one that comes too late.
TEST_F(CrumbleBlockTest, TouchedItShakesCrumblesAndGrowsBack) {
    heroTo(kOnTop);
    EXPECT_TRUE(block->activado);
    // The animator needs a frame to act on the touch.
    frames(1);
    EXPECT_TRUE(block->anim->isInState("tiembla"));
    EXPECT_TRUE(block->particulas->isPlaying()) << "its animation starts the dust";
    EXPECT_EQ(oneShots(*block->audio), 1);
    heroTo(kAway);

    // 0.1 s have passed since the touch.
    seconds(block->delay - 0.25);
    EXPECT_TRUE(standing());
    // Moves from 0.15 s before the end of `delay` to 0.15 s after it.
    seconds(0.3);
    EXPECT_TRUE(block->anim->isInState("roto"));
    EXPECT_FALSE(standing());
    EXPECT_TRUE(block->particulaspetan->isPlaying());
    // `activado` spans the whole cycle, not just the shaking, so it is still set while the block
    // is gone.
    EXPECT_TRUE(block->activado);

    // The crumbling is 0.15 s old by now, so this wait ends 0.15 s short of the return and the
    // next 0.3 s passes it by as much.
    seconds(block->tardoEnRegresar - 0.3);
    EXPECT_TRUE(block->activado);
    seconds(0.3);
    EXPECT_FALSE(block->activado);
    EXPECT_TRUE(standing());
    // Gives the growing-back animation time to settle into its resting state.
    seconds(0.5);
    EXPECT_TRUE(block->anim->isInState("quieto"));
}

// One cycle lasts about 4 s from the touch. The hero touches again at 1 s and 3 s, and neither
// touch may restart or lengthen it.
TEST_F(CrumbleBlockTest, ATouchDuringACycleStartsNothing) {
    heroTo(kOnTop, 1);
    const double touched = world->time().gameTime();
    heroTo(kAway);
    // Waits are measured from the first touch, so the frames spent moving the hero do not add up:
    // `until(3.0)` stops at 3 s however long the visit at 1 s took.
    auto until = [&](double since) {
        while (world->time().gameTime() - touched < since - 1e-9) frames(1);
    };
    for (const double when : {1.0, 3.0}) {  // shaking, then crumbled
        SCOPED_TRACE(when);
        until(when);
        heroTo(kOnTop);
        heroTo(kAway);
        EXPECT_TRUE(block->activado);
        // Zero and not one, because the first touch's sound is no longer counted by this time.
        EXPECT_EQ(oneShots(*block->audio), 0) << "no new touch sound";
    }
    // It comes back when the first cycle says, not later.
    until(3.96);
    // These two checks pin the return to between 3.96 s and 4.04 s. A cycle restarted by the touch
    // at 3 s would still be running at the second one.
    EXPECT_TRUE(block->activado);
    until(4.04);
    EXPECT_FALSE(block->activado);
    // Back, it re-arms.
    heroTo(kOnTop);
    EXPECT_TRUE(block->activado);
}

TEST_F(CrumbleBlockTest, AnythingButTheHeroLeavesItAlone) {
    dropBody(*world, {5, 2.5f}, "Untagged");
    seconds(1);
    EXPECT_FALSE(block->activado);
}

TEST_F(CrumbleBlockTest, ThePauseHoldsTheCrumbling) {
    heroTo(kOnTop);
    heroTo(kAway);
    world->time().timeScale = 0;
    seconds(5);
    EXPECT_TRUE(standing());
    world->time().timeScale = 1;
    // Two seconds fall between the crumbling and the return at about 4 s, so the block must be
    // missing here.
    seconds(2);
    EXPECT_FALSE(standing());
}

TEST(CrumbleHook, PlaysTheBurstOnItsOwnEntity) {
    auto world = std::make_unique<platform::World>(
        std::make_shared<platform::Content>(std::string(QUIMBY_SOURCE_DIR) + "/content"));
    platform::Entity* e = world->createEntity("Bloque");
    auto* burst = e->addComponent<platform::ParticleSystem>();
    // Off, so that only the hook's call can be what sets the burst playing.
    burst->playOnAwake = false;
    auto* hook = e->addComponent<quimby::bloqueRompible2>();
    world->step(0.02);
    // The hook does not look for its particle system at the start; the field is filled by the call
    // to `particulillasRomper`.
    EXPECT_FALSE(hook->particulaspetan);
    hook->particulillasRomper();
    EXPECT_EQ(hook->particulaspetan.get(), burst);
    EXPECT_TRUE(burst->isPlaying());
}

// --- Breakable block --------------------------------------------------------------------

struct BreakCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* what;
    std::string tag;
    // Breakable by a strike from below, by a pound from above and by a shot, in that order.
    bool up, down, shootable;        // the block's settings
    // `cabezaTocha` goes with the strike from below and `impactoTocho` with the pound from above.
    bool cabezaTocha, impactoTocho;  // the hero's strikes
    bool breaks;
};

class BreaksOn : public ::testing::TestWithParam<BreakCase> {};

// The decision depends only on these three settings and the arguments, so a bare block without a
// world or an entity is enough.
TEST_P(BreaksOn, AsItsSettingsSay) {
    const BreakCase& c = GetParam();
    quimby::rompibleLogic block;
    block.golpeableHaciaArriba = c.up;
    block.golpeableHaciaAbajo = c.down;
    block.disparable = c.shootable;
    EXPECT_EQ(block.breaksOn(c.tag, c.cabezaTocha, c.impactoTocho), c.breaks);
}

// The refusing rows switch on the settings that should not matter, so only the missing one can
// explain the result: a strike from below fails on a block with `down` and `shootable` set but not
// `up`. "Death" is the opposite case and breaks a block with every setting off.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreaksOn,
    ::testing::Values(
        BreakCase{"hero_touch_never", "Player", true, true, true, false, false, false},
        BreakCase{"strike_from_below", "Player", true, false, false, true, false, true},
        BreakCase{"strike_from_below_not_upward_block", "Player", false, true, true, true, false,
                  false},
        BreakCase{"pound_from_above", "Player", false, true, false, false, true, true},
        BreakCase{"pound_not_downward_block", "Player", true, false, true, false, true, false},
        BreakCase{"deadly_always", "Death", false, false, false, false, false, true},
        BreakCase{"shot_shootable", "disparo", false, false, true, false, false, true},
        BreakCase{"shot_not_shootable", "disparo", true, true, false, false, false, false},
        BreakCase{"strikes_need_the_hero", "Untagged", true, true, true, true, true, false},
        BreakCase{"flying_dynamite_no", "dinamita", true, true, true, false, false, false}),
    testsupport::caseNames([](const BreakCase& c) { return std::string(c.what); }));

class BreakableBlockTest : public LevelObjectsTest {
  protected:
    static constexpr Vec2 kAt{5, 3};  // hanging, its underside at 2.5
    quimby::rompibleLogic* block = nullptr;

    void SetUp() override {
        LevelObjectsTest::SetUp();
        block = place("breakable_block.json", kAt)->getComponent<quimby::rompibleLogic>();
        frames(2);
    }
    // All four signs must hold at once. The sound and the particles run out in time, so ask soon
    // after the break.
    bool broken() {
        return !block->collider->enabled() && !block->objeto->activeSelf() &&
               block->particulas->isPlaying() && block->sonido->isPlaying();
    }
};

TEST_F(BreakableBlockTest, TheHerosTouchDoesNotBreakIt) {
    heroTo({5, 1.9f}, 5);
    EXPECT_TRUE(block->objeto->activeSelf());
    EXPECT_TRUE(block->collider->enabled());
}

TEST_F(BreakableBlockTest, TheRobotsStrikeFromBelowBreaksIt) {
    // Set before he arrives, because the strike is judged at the moment of touch.
    hero->cabezaTocha = true;
    heroTo({5, 1.9f}, 1);
    EXPECT_TRUE(broken());
}

TEST_F(BreakableBlockTest, SomethingDeadlyBreaksIt) {
    dropBody(*world, {5, 4.5f}, "Death", true);
    // Time for the body to fall from 4.5 onto the block.
    seconds(0.5);
    EXPECT_TRUE(broken());
}

TEST_F(BreakableBlockTest, BrokenItStaysBrokenForTheScene) {
    dropBody(*world, {5, 4.5f}, "Death", true);
    seconds(0.5);
    ASSERT_TRUE(broken());
    // Silenced by hand, so that a second break would show itself by starting them again.
    block->sonido->stop();
    block->particulas->stop();
    // Both ways of breaking it are tried once more, first the strike from below and then something
    // deadly.
    hero->cabezaTocha = true;
    heroTo({5, 1.9f}, 5);
    dropBody(*world, {5.2f, 4.5f}, "Death", true);
    seconds(1);
    EXPECT_FALSE(block->objeto->activeSelf());
    EXPECT_FALSE(block->collider->enabled());
    EXPECT_FALSE(block->sonido->isPlaying()) << "nothing reaches it any more";
    EXPECT_FALSE(block->particulas->isPlaying());
}

// --- Powder crate -----------------------------------------------------------------------

TEST(TntBreaksOn, FlyingDynamiteOrAnythingDeadly) {
    // The tag alone decides here; unlike the breakable block, the crate has no settings to
    // consult.
    for (const char* tag : {"dinamita", "Death"})
        EXPECT_TRUE(quimby::rompibleTntLogic::breaksOn(tag));
    // "disparo" is among the refusals: a shot that breaks a shootable block leaves the crate
    // whole.
    for (const char* tag : {"Player", "disparo", "Untagged", ""})
        EXPECT_FALSE(quimby::rompibleTntLogic::breaksOn(tag)) << tag;
}

class TntCrateTest : public LevelObjectsTest {
  protected:
    quimby::rompibleTntLogic* crate = nullptr;
    void SetUp() override {
        LevelObjectsTest::SetUp();
        crate = place("tnt_crate.json", {5, 1})->getComponent<quimby::rompibleTntLogic>();
        frames(2);
    }
};

TEST_F(TntCrateTest, AThrownStickBlowsItOpen) {
    EXPECT_TRUE(crate->collider->enabled());
    // A plain falling body will do, since the tag is all that makes it dynamite to the crate.
    dropBody(*world, {5, 2}, "dinamita");
    seconds(0.5);
    EXPECT_FALSE(crate->collider->enabled());
    EXPECT_TRUE(crate->anim->isInState("roto"));
    EXPECT_TRUE(crate->audio->isPlaying());
}

TEST_F(TntCrateTest, TheHeroAndOtherBodiesDoNot) {
    heroTo({5, 2.1f}, 10);
    dropBody(*world, {5.2f, 3}, "Untagged");
    seconds(0.5);
    EXPECT_TRUE(crate->collider->enabled());
    EXPECT_TRUE(crate->anim->isInState("entero"));
}

// --- Dynamite ---------------------------------------------------------------------------

class DynamiteTest : public LevelObjectsTest {
  protected:
    static constexpr Vec2 kAt{5, 1};
    quimby::dinamitaLogic* stick = nullptr;

    void SetUp() override {
        LevelObjectsTest::SetUp();
        stick = place("dynamite.json", kAt)->getComponent<quimby::dinamitaLogic>();
        frames(2);
    }
    // Puts the hero on the stick where it lies. The tests that carry, throw or explode it begin
    // from here.
    void pickUp() {
        heroTo({5, 1});
        ASSERT_TRUE(stick->cogido);
    }
    // Spawned sticks about: thrown ones are tagged "dinamita", blasts "Death".
    int copies(const char* tag) { return static_cast<int>(world->findAllWithTag(tag).size()); }
};

TEST_F(DynamiteTest, TouchedItIsCarriedBesideTheHero) {
    pickUp();
    EXPECT_TRUE(hero->tengoTnt);
    EXPECT_FALSE(stick->collider->enabled());
    EXPECT_TRUE(stick->audio->isPlaying());
    // Well away from where the stick lay, so a stick that stayed behind would fail the position
    // checks.
    heroTo({8, 1});
    // Turning back to the first side shows that the offset follows the hero's facing both ways.
    for (const bool flipped : {false, true, false}) {
        SCOPED_TRACE(flipped);
        hero->renderPlayer->flipX = flipped;
        frames(1);
        // Read after the frame, so it uses the hero's present place. At x 8 the stick belongs at
        // 8.51, or at 7.49 when he is flipped.
        const Vec2 expected = heroEntity->position() + Vec2{flipped ? -0.51f : 0.51f, 0.3f};
        EXPECT_NEAR(stick->entity().position().x, expected.x, 1e-4);
        EXPECT_NEAR(stick->entity().position().y, expected.y, 1e-4);
        EXPECT_EQ(stick->distanciaX, flipped ? -0.51f : 0.51f);
    }
    // The carried state is reached through the animator, which takes some frames to get there.
    frames(15);
    EXPECT_TRUE(stick->anim->isInState("llevada"));
}

struct PickUpCase {
    const char* what;
    bool tengoTnt, robotizado;
    bool picked;
};

// `DynamiteTest` is already a gtest fixture, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class DynamitePickUp : public DynamiteTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(DynamitePickUp, OnlyAnUnladenHeroInHisOwnFormTakesIt) {
    // Both flags are in place before the touch, because that is when the stick decides.
    hero->tengoTnt = GetParam().tengoTnt;
    hero->robotizado = GetParam().robotizado;
    heroTo({5, 1});
    EXPECT_EQ(stick->cogido, GetParam().picked);
    // A refused stick keeps its collider, so it can still be touched later.
    EXPECT_EQ(stick->collider->enabled(), !GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(Cases, DynamitePickUp,
                         ::testing::Values(PickUpCase{"unladen", false, false, true},
                                           PickUpCase{"already_carrying", true, false, false},
                                           PickUpCase{"robot_form", false, true, false}),
                         testsupport::caseNames([](const PickUpCase& c) {
                             return std::string(c.what);
                         }));

TEST_F(DynamiteTest, TwoSticksTouchedTogetherOnlyOneIsTaken) {
    auto* second = place("dynamite.json", {5.2f, 1})->getComponent<quimby::dinamitaLogic>();
    frames(2);
    // Halfway between the sticks at 5 and 5.2, so he reaches both at once.
    heroTo({5.1f, 1});
    // Exactly one of the two is taken, whichever contact is handled first; the hero is then laden,
    // and the other refuses him.
    EXPECT_NE(stick->cogido, second->cogido);
    EXPECT_TRUE(hero->tengoTnt);
}

TEST_F(DynamiteTest, ADashThrowsItAndItGrowsBackASecondLater) {
    pickUp();
    // Five units from the stick's own place, which keeps the throw and the return apart in the
    // checks below.
    heroTo({10, 1});
    // A carried stick learns that it was let go when this flag drops while `cogido` is still set.
    hero->tengoTnt = false;  // what the dash does
    frames(1);
    EXPECT_FALSE(stick->cogido);
    EXPECT_FALSE(stick->dinamita->enabled());
    ASSERT_EQ(copies("dinamita"), 1);
    platform::Entity* thrown = world->findWithTag("dinamita");
    // The tolerance is smaller than the 0.51 carrying offset, so the thrown stick has to be at the
    // hero and not at his side.
    EXPECT_NEAR(thrown->position().x, heroEntity->position().x, 0.2f);
    EXPECT_TRUE(thrown->compareTag("dinamita"));

    // The return is bracketed: still hidden after 0.9 s, back after 1.04 s.
    seconds(0.9);
    EXPECT_FALSE(stick->dinamita->enabled());
    seconds(0.14);
    EXPECT_EQ(copies("dinamita"), 1) << "the thrown one is still about";
    // Compared exactly, as the stick must be back on its starting point and not merely near it.
    EXPECT_EQ(stick->entity().position(), kAt);
    EXPECT_TRUE(stick->collider->enabled());
    EXPECT_TRUE(stick->dinamita->enabled());
    frames(1);
    EXPECT_TRUE(stick->anim->isInState("vuelve"));
    // And it can be taken again.
    heroTo({5, 1});
    EXPECT_TRUE(stick->cogido);
}

TEST_F(DynamiteTest, ACeilingBumpBlowsItUpOnTheSpotForGood) {
    pickUp();
    heroTo({10, 1});
    hero->tengoTnt = false;  // what the bump does
    // This second flag separates the two endings: with `tengoTnt` dropped alone the stick is
    // thrown, with both it explodes where it is.
    hero->tocoTechoTnt = true;
    frames(1);
    EXPECT_FALSE(stick->cogido);
    EXPECT_FALSE(stick->dinamita->enabled());
    EXPECT_EQ(copies("dinamita"), 0) << "not thrown";
    ASSERT_EQ(copies("Death"), 1);
    platform::Entity* blast = world->findWithTag("Death");
    // The blast is centred on the hero, 0.3 up, and not at the stick's place beside him.
    EXPECT_NEAR(blast->position().x, heroEntity->position().x, 1e-4);
    EXPECT_NEAR(blast->position().y, heroEntity->position().y + 0.3f, 1e-4);
    frames(2);
    EXPECT_FALSE(hero->EstaVivo) << "the blast kills him";
    // Twice the second a thrown stick needs to return, so one that is still gone is not coming
    // back.
    seconds(2);
    EXPECT_FALSE(stick->collider->enabled()) << "spent: it does not grow back";
    EXPECT_FALSE(stick->dinamita->enabled());
}

TEST_F(DynamiteTest, ABumpWithoutTheStickDoesNothing) {
    // Nobody has taken the stick, so the flag alone must neither set it off nor use it up.
    hero->tocoTechoTnt = true;
    frames(5);
    EXPECT_EQ(copies("Death"), 0);
    EXPECT_TRUE(stick->collider->enabled());
}

TEST_F(DynamiteTest, OneBlastBreaksTheBlocksAroundItInTheSameFrame) {
    // The blocks hang half a unit to either side of x 10, where the hero will set off the blast.
    auto* left = place("breakable_block.json", {9.5f, 2.6f})->getComponent<quimby::rompibleLogic>();
    auto* right =
        place("breakable_block.json", {10.5f, 2.6f})->getComponent<quimby::rompibleLogic>();
    frames(2);
    pickUp();
    heroTo({10, 1});
    hero->tengoTnt = false;
    hero->tocoTechoTnt = true;
    int frame = 0;
    // Stops at the first frame in which either block breaks, and both are checked with no further
    // frame, so one breaking later than the other fails. The limit of 10 ends the loop if neither
    // breaks.
    while (left->objeto->activeSelf() && right->objeto->activeSelf() && frame < 10) {
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(left->objeto->activeSelf());
    EXPECT_FALSE(right->objeto->activeSelf());
}

}  // namespace
}  // namespace levelobjects
