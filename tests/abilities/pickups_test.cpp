// The one-time pickups (transformer, jet pack, fairy, mushroom) and the flight meter.
#include <cmath>

#include "abilities/flyingTimer.h"
#include "abilities/hadaLogic.h"
#include "abilities/planeadorLogic.h"
#include "abilities/setaLogic.h"
#include "abilities/transformadorLogic.h"
#include "beat_fixture.h"
#include "platform/animation/animator.h"
#include "platform/core/template_asset.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"

namespace beattest {
namespace {

using platform::Vec2;

class PickupTest : public BeatTest {
  public:
    template <class P>
    P* addPickup(Vec2 at, Vec2 size = {0.8f, 0.8f}) {
        platform::Entity* e = world->createEntity("Pickup");
        e->setPosition(at);
        auto* box = e->addComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return e->addComponent<P>();
    }
    platform::Collider& heroCollider() {
        return *heroEntity->getComponent<platform::BoxCollider>();
    }
};

// The booth changes a plain hero after 2 s, with no beat in between; it leaves a robot alone.
TEST_F(PickupTest, TransformerTurnsOnlyAPlainHeroIntoTheRobot) {
    for (bool alreadyRobot : {false, true}) {
        SCOPED_TRACE(alreadyRobot ? "already a robot" : "plain hero");
        TearDown();
        SetUp();
        makeHero({0, 0.5f});
        hero->robotizado = alreadyRobot;
        auto* booth = addPickup<quimby::transformadorLogic>({0, 0.8f}, {0.8f, 1.6f});
        auto* collider = booth->entity().getComponent<platform::BoxCollider>();
        frames(2);
        if (alreadyRobot) {
            EXPECT_TRUE(collider->enabled());
            EXPECT_FALSE(clock->bloqueoTocho);
            until(3);
            EXPECT_TRUE(hero->robotizado);
            continue;
        }
        EXPECT_TRUE(clock->bloqueoTocho);
        // Closed to touch as the hero steps in; the leave it sent cleared dentro.
        EXPECT_FALSE(collider->enabled());
        EXPECT_FALSE(booth->dentro);
        until(1.9);
        EXPECT_FALSE(hero->robotizado);
        until(2.1);
        EXPECT_TRUE(hero->robotizado);
        // No beat at 1.5 s while the doors were shut.
        EXPECT_EQ(manager->saltosTotales, 0);
        booth->abrePuerta();
        EXPECT_FALSE(clock->bloqueoTocho);
        // It opens to touch again tiempoCooldown (4 s) after the hero stepped in.
        until(3.9);
        EXPECT_FALSE(collider->enabled());
        until(4.1);
        EXPECT_TRUE(collider->enabled());
        // Touched again by the robot it does nothing more.
        until(6);
        EXPECT_TRUE(hero->robotizado);
    }
}

TEST_F(PickupTest, TransformacionOfARobotGivesTheHeroBack) {
    makeHero({0, 0.5f});
    auto* booth = addPickup<quimby::transformadorLogic>({10, 0.8f});
    frames();
    hero->robotizado = true;
    booth->transformacion();
    EXPECT_FALSE(hero->robotizado);
    booth->transformacion();
    EXPECT_TRUE(hero->robotizado);
}

// The jet pack acts for the robot only, and once.
TEST_F(PickupTest, GliderTakesOnlyARobot) {
    makeHero({0, 5});
    frames();
    auto* pack = addPickup<quimby::planeadorLogic>({2, 6});
    frames();
    pack->onTriggerEnter(heroCollider());
    EXPECT_FALSE(pack->entro);
    EXPECT_FALSE(hero->planeando);

    hero->robotizado = true;
    pack->onTriggerEnter(heroCollider());
    EXPECT_TRUE(pack->entro);
    EXPECT_TRUE(hero->planeando);
    EXPECT_FLOAT_EQ(hero->speed, quimby::planeadorLogic::kGliderSpeed);
    EXPECT_NEAR(heroEntity->position().x, 2, 1e-4);
    // The glide jump of the pickup: a boost up.
    EXPECT_GT(body->velocity.y, 0);

    hero->speed = 8;
    pack->onTriggerEnter(heroCollider());
    EXPECT_FLOAT_EQ(hero->speed, 8) << "a used jet pack acted again";
}

struct FairyDistance {
    const char* name;
    float distance;      // the fairy this far to the hero's left
    float expectedStep;  // how far she moves in one frame, in units of speed * frame time;
                         // negative: away from him
};

// She closes in faster the farther behind she is, rests near him, steps away when too close.
TEST_F(PickupTest, FairyFollowsAtHerDistance) {
    const float speed = 2;
    const FairyDistance rows[] = {
        {"20 behind: about 9.3 times speed", 20, 1 + (18.5f / 20) * 9},
        {"1.2 behind: speed", 1.2f, 1},
        {"0.5: rests", 0.5f, 0},
        {"0.2: steps away", 0.2f, -1},
    };
    for (const FairyDistance& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        makeHero({0, 0.5f});
        clock->bloqueoTocho = true;
        frames(3);
        const Vec2 heroAt = heroEntity->position();
        auto* fairy =
            addPickup<quimby::hadaLogic>({heroAt.x - row.distance, heroAt.y}, {0.1f, 0.1f});
        fairy->speed = speed;
        fairy->cogido = true;
        frames();
        const float moved = fairy->entity().position().x - (heroAt.x - row.distance);
        EXPECT_NEAR(moved, row.expectedStep * speed * kFrame, 1e-4);
    }
}

TEST_F(PickupTest, FairyPickedUpOnceGivesTheFairyJump) {
    // In the air, where the hero keeps saltoHada as it is set.
    makeHero({0, 10});
    clock->bloqueoTocho = true;
    body->gravityScale = 0;
    auto* fairy = addPickup<quimby::hadaLogic>({5, 10});
    platform::Entity* sign = world->createEntity("Sign");
    platform::Entity* ready = world->createEntity("Ready");
    fairy->saltoManual = sign;
    fairy->saltoManualActivado = ready;
    frames();
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(ready->activeSelf());
    fairy->onTriggerEnter(heroCollider());
    EXPECT_TRUE(fairy->cogido);
    EXPECT_TRUE(hero->hadaCogida);
    EXPECT_TRUE(sign->activeSelf());
    // The jump used: the ready sign goes and the spell plays once.
    hero->saltoHada = true;
    frames();
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_TRUE(fairy->saltoActivado);
    hero->saltoHada = false;
    frames();
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_FALSE(fairy->saltoActivado);
}

// The shipped mushroom sleeps with its waking held at the start, wakes on the first touch and
// is not woken again by the next.
TEST_F(PickupTest, MushroomWakesOnce) {
    makeHero({0, 0.5f});
    platform::Entity* root = world->instantiate(
        platform::loadTemplate(*world, "templates/abilities/mushroom.json"), {5, 0.4f});
    auto* mushroom = root->getComponent<quimby::setaLogic>();
    ASSERT_NE(mushroom, nullptr);
    frames(3);
    ASSERT_TRUE(mushroom->Anim);
    EXPECT_FLOAT_EQ(mushroom->Anim->speed(), 0);
    EXPECT_TRUE(mushroom->Anim->isInState(quimby::setaLogic::kActivaSeta));
    EXPECT_FALSE(mushroom->particulas->isPlaying());

    mushroom->onTriggerEnter(heroCollider());
    EXPECT_TRUE(mushroom->entre);
    EXPECT_FLOAT_EQ(mushroom->Anim->speed(), 1);
    EXPECT_TRUE(mushroom->particulas->isPlaying());
    // Half awake (this small world runs no animators), a second touch must not restart it.
    mushroom->Anim->play(quimby::setaLogic::kActivaSeta, 0.5f);
    mushroom->onTriggerEnter(heroCollider());
    EXPECT_FLOAT_EQ(mushroom->Anim->normalizedTime(), 0.5f) << "woken a second time";
}

struct Meter {
    const char* name;
    bool grounded;
    bool flying;
    float before;
    float after;  // after one frame of kFrame
};

TEST_F(PickupTest, FlightMeterFillsOnTheGroundAndEmptiesInFlight) {
    const Meter rows[] = {
        {"grounded refills", true, false, 0.5f, 0.5f + kFrame},
        {"flying empties", false, true, 0.5f, 0.5f - kFrame},
        {"in the air without flying holds", false, false, 0.5f, 0.5f},
        {"full stays full", true, false, 1, 1},
        {"empty stays empty", false, true, 0.01f, 0},
    };
    makeHero({0, 50});
    body->gravityScale = 0;
    clock->bloqueoTocho = true;
    auto* meter = world->createEntity("Meter")->addComponent<quimby::flyingTimer>();
    frames();
    for (const Meter& row : rows) {
        SCOPED_TRACE(row.name);
        meter->tiempo = row.before;
        hero->isGrounded = row.grounded;
        hero->isFlying = row.flying;
        // The hero's own update runs first and sets his state from the world; the meter reads
        // what this row gives, so it is put back before the meter's update.
        meter->player = hero;
        hero->setEnabled(false);
        frames();
        hero->setEnabled(true);
        EXPECT_NEAR(meter->tiempo, row.after, 1e-5);
    }
}

}  // namespace
}  // namespace beattest
