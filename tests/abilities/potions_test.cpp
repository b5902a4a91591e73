// The three potions that come back: taking them, their effect on the hero and the beat, and
// their return once the hero has left them.
#include <functional>
#include <string>
#include <vector>

#include "abilities/dashPotion.h"
#include "abilities/jumpProtector.h"
#include "abilities/jumperPotion.h"
#include "abilities/protectorLogic.h"
#include "beat_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"

namespace beattest {
namespace {

using platform::Vec2;

class PotionTest : public BeatTest {
  public:
    template <class P>
    P* addPotion(Vec2 at, Vec2 size = {0.5f, 0.65f}, float comesBackAfter = 3) {
        platform::Entity* e = world->createEntity("Potion");
        e->setPosition(at);
        auto* box = e->addComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        P* potion = e->addComponent<P>();
        potion->tiempoReaparicion = comesBackAfter;
        return potion;
    }
    platform::Collider& heroCollider() {
        return *heroEntity->getComponent<platform::BoxCollider>();
    }
};

struct Kind {
    const char* name;
    std::function<quimby::respawningPotion*(PotionTest&, Vec2, Vec2)> make;
};

const Kind kKinds[] = {
    {"dashPotion",
     [](PotionTest& t, Vec2 at, Vec2 size) { return t.addPotion<quimby::dashPotion>(at, size); }},
    {"jumperPotion",
     [](PotionTest& t, Vec2 at, Vec2 size) { return t.addPotion<quimby::jumperPotion>(at, size); }},
    {"jumpProtector", [](PotionTest& t, Vec2 at,
                         Vec2 size) { return t.addPotion<quimby::jumpProtector>(at, size); }},
};

// A potion the hero stays in stays taken; it comes back 3 s after he leaves, not before.
TEST_F(PotionTest, ComesBackOnlyAfterTheHeroHasLeftIt) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TearDown();
        SetUp();
        makeHero({0, 0.5f});
        clock->bloqueoTocho = true;  // no beats: he stands where he is put
        // A wide area, so that the potions' own jumps and dashes stay inside it.
        quimby::respawningPotion* potion = kind.make(*this, {0, 2}, {40, 8});
        frames(2);
        ASSERT_FALSE(potion->activa);
        until(world->time().gameTime() + 5);
        EXPECT_FALSE(potion->activa) << "came back while the hero stood in it";
        EXPECT_TRUE(potion->enMedio);
        EXPECT_FALSE(potion->cooldown);

        body->velocity = {};
        heroEntity->setPosition({100, 0.5f});  // on the ground, well outside the area
        frames(2);
        EXPECT_FALSE(potion->enMedio);
        const double left = world->time().gameTime();
        until(left + 2.9);
        EXPECT_FALSE(potion->activa) << "came back before 3 s had passed";
        EXPECT_TRUE(potion->cooldown);
        until(left + 3.1);
        EXPECT_TRUE(potion->activa);
        EXPECT_FALSE(potion->cooldown);
    }
}

// The hero's own dash, ready or spent, is what he has after the potion's dash.
struct OwnDash {
    const char* name;
    bool ready;
};

TEST_F(PotionTest, DashPotionLeavesTheHerosOwnDashAsItWas) {
    for (const OwnDash row : {OwnDash{"own dash ready", true}, OwnDash{"own dash spent", false}}) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        makeHero({0, 10});
        frames();
        body->gravityScale = 0;
        hero->canDash = row.ready;
        hero->Dashground = row.ready;
        auto* potion = addPotion<quimby::dashPotion>({3, 12});
        frames();
        potion->onTriggerEnter(heroCollider());
        EXPECT_FALSE(potion->activa);
        EXPECT_TRUE(potion->entro);
        EXPECT_EQ(potion->noTiene, !row.ready);
        EXPECT_TRUE(hero->isDashing);
        EXPECT_NEAR(heroEntity->position().x, 3, 1e-4);
        EXPECT_NEAR(heroEntity->position().y, 12, 1e-4);
        EXPECT_EQ(hero->canDash, row.ready);
        EXPECT_EQ(hero->Dashground, row.ready);
    }
}

TEST_F(PotionTest, DashPotionActsOncePerActivation) {
    makeHero({0, 10});
    frames();
    body->gravityScale = 0;
    auto* potion = addPotion<quimby::dashPotion>({0, 10});
    frames();
    potion->onTriggerEnter(heroCollider());
    until(world->time().gameTime() + 1);
    ASSERT_FALSE(hero->isDashing);
    // Back (the hero had gone), but entro only clears as it comes back: a touch in between
    // while it is gone sets entro, and a second touch of the same activation does nothing.
    potion->ReactivarMecanica();
    ASSERT_TRUE(potion->activa);
    ASSERT_FALSE(potion->entro);
    potion->enMedio = false;
    potion->onTriggerEnter(heroCollider());
    ASSERT_TRUE(hero->isDashing);
    until(world->time().gameTime() + 1);
    potion->activa = true;  // even shown again by hand, this activation is used up
    potion->onTriggerEnter(heroCollider());
    EXPECT_FALSE(hero->isDashing);
}

// Two dash potions in the same frame: the second restarts the dash rather than running two.
TEST_F(PotionTest, TwoDashPotionsInOneFrameGiveOneDash) {
    makeHero({0, 10});
    frames();
    body->gravityScale = 0;
    hero->canDash = false;
    hero->Dashground = false;
    auto* first = addPotion<quimby::dashPotion>({1, 10});
    auto* second = addPotion<quimby::dashPotion>({1.2f, 10});
    frames();
    first->onTriggerEnter(heroCollider());
    second->onTriggerEnter(heroCollider());
    EXPECT_FALSE(first->activa);
    EXPECT_FALSE(second->activa);
    EXPECT_TRUE(hero->isDashing);
    EXPECT_NEAR(heroEntity->position().x, 1.2f, 1e-4);
    // One dash's time after the second touch it is over, and nothing of the first comes back.
    until(world->time().gameTime() + 1.5);
    EXPECT_FALSE(hero->isDashing);
}

struct JumpPower {
    const char* name;
    float fuerza;
    float expected;
};

// A strong potion gives one jump at its power; the next beat is the hero's own again.
TEST_F(PotionTest, JumpPotionGivesOneJumpAtItsPower) {
    for (const JumpPower row : {JumpPower{"fuerza 25", 25, 25}, JumpPower{"fuerza 0", 0, 16}}) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        makeHero({0, 0.5f});
        frames();
        hero->canDash = false;
        hero->canFly = false;
        hero->impactoTocho = true;
        hero->tiempoVuelo = 0.2f;
        auto* potion = addPotion<quimby::jumperPotion>({0.3f, 0.6f});
        potion->fuerza = row.fuerza;
        frames();
        potion->onTriggerEnter(heroCollider());
        EXPECT_FLOAT_EQ(body->velocity.y, row.expected);
        EXPECT_FLOAT_EQ(hero->jumpingPower, 16);
        EXPECT_FALSE(potion->activa);
        EXPECT_TRUE(hero->canDash);
        EXPECT_TRUE(hero->canFly);
        EXPECT_FALSE(hero->impactoTocho);
        EXPECT_FLOAT_EQ(hero->tiempoVuelo, 1);
        // The beat at 1.5 s jumps at the hero's own power.
        float beatJump = 0;
        float before = body->velocity.y;
        while (world->time().gameTime() < 1.56) {
            frames();
            if (body->velocity.y - before > 10) beatJump = body->velocity.y;
            before = body->velocity.y;
        }
        EXPECT_NEAR(beatJump, 16, 4 * 9.81f * kFrame + 0.01f);
    }
}

// Two shields before a beat are one shield: that beat breaks it, the next one jumps.
TEST_F(PotionTest, TwoShieldsInOneFrameSwallowOneBeat) {
    platform::Entity* carried = world->createEntity("Shield");
    auto* burst = carried->addComponent<platform::ParticleSystem>();
    burst->loop = true;
    burst->stop();
    auto* protector = carried->addComponent<quimby::protectorLogic>();
    makeHero({0, 0.5f});
    frames();
    auto* first = addPotion<quimby::jumpProtector>({0, 0.5f});
    auto* second = addPotion<quimby::jumpProtector>({0, 0.5f});
    frames(2);  // both touched by the physics in one step
    EXPECT_FALSE(first->activa);
    EXPECT_FALSE(second->activa);
    EXPECT_TRUE(clock->saltoBloqueado);
    EXPECT_FALSE(burst->isPlaying());

    std::vector<double> jumps;
    float before = body->velocity.y;
    while (world->time().gameTime() < 3.2) {
        frames();
        if (body->velocity.y > 10 && body->velocity.y - before > 10)
            jumps.push_back(world->time().gameTime());
        before = body->velocity.y;
    }
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_NEAR(jumps[0], 3.0, kFrame + 1e-6);
    EXPECT_FALSE(clock->saltoBloqueado);
    // The carried shield heard the break: its burst played and the flag was taken back.
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FALSE(protector->roto);
}

}  // namespace
}  // namespace beattest
