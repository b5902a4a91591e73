// The simple enemies and the binoculars post, placed from their shipped templates on a flat
// ground with the hero.
#include <string>

#include "case_names.h"
#include "core/gameMANAGEMENT.h"
#include "enemies/gnomoBombardero.h"
#include "enemies/goBombGo.h"
#include "enemies/muerteEnemigo.h"
#include "enemies/prismaticosLogic.h"
#include "enemies/robotSimple.h"
#include "enemies/topilloMove.h"
#include "game_world.h"
#include "level_objects_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/template_asset.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_confiner.h"
#include "platform/render/sprite_renderer.h"

namespace levelobjects {
namespace {

using platform::Vec2;

// Enemies are placed from their templates, the hero or a shot is moved onto them, and after some
// frames their public state is read: colliders, animator states, flags and clocks. Touches come
// from overlap in the simulation and not from direct calls, so frames must run between a move and
// its check. Delays are tested from both sides, just before and just after they end. The fixtures
// for the gnome, the vole and the binoculars finish their setup with a few frames, so that the
// object has started before a test touches it.
class EnemiesTest : public LevelObjectsTest {
  protected:
    platform::Entity* enemy(const std::string& name, Vec2 at) {
        return world->instantiate(platform::loadTemplate(*world, "templates/enemies/" + name), at);
    }
    // A shot of the robot form flying into `at`.
    platform::Entity* shotAt(Vec2 at) {
        // The shot hangs where it is made, with no gravity and no velocity given, so the contact
        // comes from its overlap with the target at that point.
        platform::Entity* e = world->createEntity("shot");
        e->setTag("disparo");
        e->setPosition(at);
        auto* body = e->addComponent<platform::Rigidbody2D>();
        body->gravityScale = 0;
        auto* box = e->addComponent<platform::BoxCollider>();
        box->size = {0.3f, 0.3f};
        box->isTrigger = true;
        return e;
    }
    bool heroAlive() const { return hero->EstaVivo; }
};

// --- Robot ------------------------------------------------------------------------------

struct TouchCase {
    const char* name;
    // The strikes that kill this robot: arriba opens it to a hit by the hero's head, abajo to his
    // pound. With both false no strike helps him.
    bool arriba, abajo;
    // The strike the hero is making when he touches the robot. With neither set it is a plain
    // touch, which kills him even if both weak sides are open.
    bool cabezaTocha, impactoTocho;
    bool robotDies;
};

class RobotTouchTest : public EnemiesTest, public ::testing::WithParamInterface<TouchCase> {};

// One of the two dies in each case, never both and never neither, which is why robotDies is the
// expected value both for the robot's collider being off and for the hero being alive.
TEST_P(RobotTouchTest, TheRightStrikeKillsTheRobotAnyOtherTouchTheHero) {
    const TouchCase& c = GetParam();
    platform::Entity* patrol = enemy("robot_simple.json", {5, 1.2f});
    auto* robot =
        patrol->findChild("Carril")->findChild("Robot")->getComponent<quimby::robotSimple>();
    // Replaces the template's weak sides before the hero comes near, so one template serves all
    // the cases.
    robot->arriba = c.arriba;
    robot->abajo = c.abajo;
    frames(2);
    // The strike is set just before the hero is moved onto the robot, as it has to be in force at
    // the moment of contact.
    hero->cabezaTocha = c.cabezaTocha;
    hero->impactoTocho = c.impactoTocho;
    heroTo(robot->entity().position(), 1);
    EXPECT_EQ(!robot->collider->enabled(), c.robotDies);
    EXPECT_EQ(heroAlive(), c.robotDies);
    if (c.robotDies) {
        EXPECT_TRUE(robot->anim->isInState("robotSimpleMuere"));
        heroTo(kAway);
        seconds(1.1);
        // Looked up again from the patrol, which outlives its robot; the robot pointer must not be
        // used at this point.
        EXPECT_EQ(patrol->findChild("Carril")->findChild("Robot"), nullptr)
            << "gone 1 s after its death";
    }
}

// A strike counts only against its own side. PoundOnlyHitFromBelow has abajo open but uses the
// head, so the hero dies; PoundOnlyPounded uses the pound on the same robot and breaks it.
INSTANTIATE_TEST_SUITE_P(
    Strikes, RobotTouchTest,
    ::testing::Values(TouchCase{"NeitherWeakPound", false, false, false, true, false},
                      TouchCase{"NeitherWeakHead", false, false, true, false, false},
                      TouchCase{"NeitherWeakBoth", false, false, true, true, false},
                      TouchCase{"PoundOnlyHitFromBelow", false, true, true, false, false},
                      TouchCase{"PoundOnlyPounded", false, true, false, true, true},
                      TouchCase{"HeadOnlyHitFromBelow", true, false, true, false, true},
                      TouchCase{"HeadOnlyPounded", true, false, false, true, false},
                      TouchCase{"BothWeakPlainTouch", true, true, false, false, false}),
    testsupport::caseNames([](const TouchCase& c) { return c.name; }));

TEST_F(EnemiesTest, AShotBreaksAShootableRobotOnceAndADeadOneIgnoresTheNext) {
    platform::Entity* patrol = enemy("robot_flying.json", {5, 3});
    auto* robot =
        patrol->findChild("Carril")->findChild("Robot")->getComponent<quimby::robotSimple>();
    frames(2);
    shotAt(robot->entity().position());
    frames(1);
    EXPECT_FALSE(robot->collider->enabled());
    EXPECT_TRUE(robot->anim->isInState("robotVoladorMuere")) << "a flier falls its own way";
    // The death animation's progress. A second death would start the animation over and bring this
    // value back down, so it must not be smaller after the next shot.
    const double firstDeath = robot->anim->normalizedTime();
    shotAt(robot->entity().position());
    frames(1);
    EXPECT_GE(robot->anim->normalizedTime(), firstDeath) << "the second shot restarts nothing";
    EXPECT_TRUE(heroAlive());

    platform::Entity* other = enemy("robot_flying.json", {9, 3});
    auto* tough =
        other->findChild("Carril")->findChild("Robot")->getComponent<quimby::robotSimple>();
    // The same template with shooting turned off: a shot placed right on it leaves its collider
    // on.
    tough->disparable = false;
    frames(2);
    shotAt(tough->entity().position());
    frames(1);
    EXPECT_TRUE(tough->collider->enabled());
}

// --- Shootable enemy --------------------------------------------------------------------

TEST_F(EnemiesTest, AShotKillsTheBatWhichIsGoneASecondLater) {
    platform::Entity* bat = enemy("thorn_bat.json", {5, 3});
    auto* logic = bat->getComponent<quimby::muerteEnemigo>();
    frames(2);
    EXPECT_FALSE(logic->muerto);
    shotAt({5, 3});
    shotAt({5.1f, 3});  // two shots in the same frame: one death
    frames(1);
    EXPECT_TRUE(logic->muerto);
    EXPECT_FALSE(logic->collider->enabled());
    EXPECT_TRUE(logic->anim->isInState("muerte"));
    // Counts the death sound whichever way it is played, as a one-shot or as the source's own
    // clip. Two shots in one frame must still add up to 1.
    EXPECT_EQ(oneShots(*logic->audio) + (logic->audio->isPlaying() ? 1 : 0), 1);
    // Checks at about 0.9 s and 1.1 s enclose the one-second delay. The bat is searched by name
    // because the pointers to it are no longer valid once it is destroyed.
    seconds(0.9);
    EXPECT_NE(world->findByName("ThornBat"), nullptr);
    seconds(0.2);
    EXPECT_EQ(world->findByName("ThornBat"), nullptr);
}

TEST_F(EnemiesTest, TheBatKillsTheHeroOnTouch) {
    enemy("thorn_bat.json", {5, 1.2f});
    frames(2);
    heroTo({5, 1.2f});
    EXPECT_FALSE(heroAlive());
}

// --- Gnome ------------------------------------------------------------------------------

class GnomeTest : public EnemiesTest {
  protected:
    quimby::gnomoBombardero* gnome = nullptr;
    void SetUp() override {
        EnemiesTest::SetUp();
        gnome = enemy("gnome_bomber.json", {5, 5})->getComponent<quimby::gnomoBombardero>();
        frames(2);
    }
    // Bombs in the air: a bomb that has landed explodes and is gone a second later.
    int bombs() const {
        int n = 0;
        // The name is tested before the component is fetched, because the tag alone does not say
        // that an entity carries a goBombGo to dereference.
        for (platform::Entity* e : world->findAllWithTag("Death"))
            if (e->name() == "GnomeBomb" && !e->getComponent<quimby::goBombGo>()->active) ++n;
        return n;
    }
};

TEST_F(GnomeTest, TheHeroBelowGetsABombThatFallsFromTheHand) {
    EXPECT_TRUE(gnome->anim->isInState("bombarderoIdle"));
    heroTo({5, 1.2f});
    EXPECT_TRUE(gnome->dentro);
    EXPECT_TRUE(gnome->anim->isInState("gnomoBomba"));
    seconds(0.6);  // past the release
    ASSERT_EQ(bombs(), 1);
    EXPECT_TRUE(gnome->acabado);
    // The bomb count asserted above guarantees that the list is not empty, which back() requires.
    platform::Entity* bomb = world->findAllWithTag("Death").back();
    EXPECT_LT(bomb->getComponent<platform::Rigidbody2D>()->velocity.y, 0);
}

// The first entry starts a throw and its cooldown; the hero leaves and returns while the cooldown
// runs. The clock counts upward, so a restart would show as a smaller value than the one noted
// before his return.
TEST_F(GnomeTest, ReenteringWithinASecondDoesNotRestartTheThrow) {
    heroTo({5, 1.2f});
    heroTo(kAway);
    EXPECT_FALSE(gnome->dentro);
    seconds(0.3);
    EXPECT_TRUE(gnome->cooldown);
    const float clock = gnome->tiempoCooldown;
    heroTo({5, 1.2f});
    EXPECT_GT(gnome->tiempoCooldown, clock) << "the second entry restarts no cooldown";
    heroTo(kAway);
    seconds(1.2);
    EXPECT_FALSE(gnome->cooldown);
    EXPECT_TRUE(gnome->anim->isInState("bombarderoIdle"));
    // Counted anew and compared as a difference, so the check does not rely on what became of the
    // first bomb.
    const int before = bombs();
    heroTo({5, 1.2f});
    seconds(0.6);
    EXPECT_EQ(bombs(), before + 1) << "after the cooldown it throws again";
}

// --- Vole -------------------------------------------------------------------------------

class VoleTest : public EnemiesTest {
  protected:
    quimby::topilloMove* vole = nullptr;
    quimby::gameMANAGEMENT* manager = nullptr;
    void SetUp() override {
        EnemiesTest::SetUp();
        manager = gametest::addDormantManager(*world);
        // The hero gets this name before the vole is placed, and the first test then requires the
        // vole to have found its player.
        heroEntity->setName("Player(Clone)");
        vole = enemy("vole.json", {5, 1.5f})->getComponent<quimby::topilloMove>();
        frames(3);
    }
};

// Follows one visit: the vole stands at x = 5, so a hero at 4.2 is on its left and flips the
// picture. Its clock stays at 0 while he is near, and starts only when he leaves. It is still
// hidden 0.8 s later and out after 1.2 s, which encloses the one-second wait.
TEST_F(VoleTest, HidesWhileTheHeroIsNearAndComesOutASecondAfterHeLeft) {
    ASSERT_TRUE(vole->player);
    EXPECT_FALSE(vole->renderer->flipX) << "the hero far to the right";
    heroTo({4.2f, 1.2f});
    EXPECT_TRUE(vole->estaDentro);
    EXPECT_TRUE(vole->renderer->flipX) << "faces the hero on its left";
    seconds(2);
    EXPECT_EQ(vole->tiempito, 0) << "held while he stays";
    heroTo(kAway);
    EXPECT_TRUE(vole->puedesDarle);
    seconds(0.8);
    EXPECT_TRUE(vole->puedesDarle);
    seconds(0.4);
    EXPECT_FALSE(vole->puedesDarle) << "came out";
    seconds(0.3);
    EXPECT_TRUE(vole->anim->isInState("fuera"));
}

// The hero is far to the right, where flipX is normally false, so true here comes from the option
// alone.
TEST_F(VoleTest, FlipTurnsMirrorsTheFacing) {
    vole->flipTurns = true;
    frames(1);
    EXPECT_TRUE(vole->renderer->flipX);
}

// The number is set before the hero approaches. With it the vole neither notices him arriving nor
// reacts to his leaving.
TEST_F(VoleTest, CharacterNineteenIsIgnored) {
    manager->characterNumber = quimby::topilloMove::kIgnoredCharacter;
    heroTo({4.2f, 1.2f});
    EXPECT_FALSE(vole->estaDentro);
    heroTo(kAway);
    EXPECT_FALSE(vole->puedesDarle);
}

// --- Binoculars -------------------------------------------------------------------------

class BinocularsTest : public EnemiesTest {
  protected:
    quimby::prismaticosLogic* post = nullptr;
    platform::CameraConfiner* confiner = nullptr;
    platform::PolygonCollider* original = nullptr;
    platform::PolygonCollider* wide = nullptr;

    // Gives the polygon no points of its own: the tests only compare which collider the confiner
    // holds, not its outline.
    platform::PolygonCollider* shape(const char* name) {
        platform::Entity* e = world->createEntity(name);
        auto* p = e->addComponent<platform::PolygonCollider>();
        p->isTrigger = true;
        return p;
    }
    // The confiner is put on the follow camera, with its first shape, before the post is placed.
    // The post picks that confiner up by default, and the original shape must already be there for
    // it to restore later.
    void SetUp() override {
        EnemiesTest::SetUp();
        original = shape("bounds");
        wide = shape("wide bounds");
        confiner = world->findByName("CM vcam")->addComponent<platform::CameraConfiner>();
        confiner->setBoundingShape(original);
        post = enemy("binoculars.json", {5, 1.5f})->getComponent<quimby::prismaticosLogic>();
        post->polygonNuevo = wide;
        frames(2);
    }
    // Holds the button for a single frame and lets go, so that two calls make two separate
    // requests and not one long press.
    void request() {
        hero->botonRobotizadoUI = true;
        frames(1);
        hero->botonRobotizadoUI = false;
    }
};

// A request freezes the hero at once, but the bounds change only after the glass animation, within
// 0.25 s. The second request comes too soon after the first and is dropped. The third, more than a
// second after the start, puts the original bounds back and returns control to him.
TEST_F(BinocularsTest, LookingWidensTheBoundsAndASecondLookRestoresThem) {
    ASSERT_EQ(post->confiner.get(), confiner) << "the level's follow camera by default";
    heroTo({5, 1.2f});
    EXPECT_TRUE(post->enRango);
    EXPECT_TRUE(hero->dialogando);
    seconds(1);
    request();
    EXPECT_FALSE(hero->controlable);
    EXPECT_FALSE(post->mirando) << "the glass first";
    seconds(0.25);
    EXPECT_TRUE(post->mirando);
    EXPECT_EQ(confiner->boundingShape.get(), wide);
    request();
    seconds(0.3);
    EXPECT_TRUE(post->mirando) << "within 1 s of the start the request is ignored";
    seconds(1);
    request();
    seconds(0.25);
    EXPECT_FALSE(post->mirando);
    EXPECT_TRUE(hero->controlable);
    EXPECT_EQ(confiner->boundingShape.get(), original);
}

TEST_F(BinocularsTest, NothingWhilePaused) {
    heroTo({5, 1.2f});
    seconds(1);
    // Time stands still only while the button is pressed. Afterwards 0.3 s pass, longer than a
    // look needs to begin, which shows that the request was dropped and not kept for later.
    world->time().timeScale = 0;
    request();
    world->time().timeScale = 1;
    seconds(0.3);
    EXPECT_FALSE(post->mirando);
    EXPECT_TRUE(hero->controlable);
}

// Walking out of range ends the look without the wait that a second request has, and clears the
// hero's dialogue and binocular flags as well.
TEST_F(BinocularsTest, LeavingWhileLookingRestoresAtOnce) {
    heroTo({5, 1.2f});
    seconds(1);
    request();
    seconds(0.25);
    ASSERT_TRUE(post->mirando);
    hero->controlable = true;  // let the test move him
    heroTo(kAway, 1);
    EXPECT_FALSE(post->enRango);
    EXPECT_FALSE(post->mirando);
    EXPECT_EQ(confiner->boundingShape.get(), original);
    EXPECT_TRUE(hero->controlable);
    EXPECT_FALSE(hero->dialogando);
    EXPECT_FALSE(hero->prismaticos);
}

}  // namespace
}  // namespace levelobjects
