// The automatic jump beat, its blocks, the trampoline bounce and the beat displays.
#include <vector>

#include "abilities/controlBarra.h"
#include "abilities/jumpTimer.h"
#include "abilities/protectorLogic.h"
#include "beat_fixture.h"
#include "core/bonusManager.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"

namespace beattest {
namespace {

// Game times at which the hero's vertical velocity was set to a jump (a sudden rise).
std::vector<double> jumpTimes(platform::World& world, platform::Rigidbody2D& body, double until) {
    // Stepping starts at the world's current time, so a later call carries on where an earlier one
    // stopped.
    std::vector<double> times;
    float before = body.velocity.y;
    while (world.time().gameTime() < until) {
        world.step(kFrame);
        // Both conditions are needed: a change from 0 to 20 counts as a jump, while the next
        // frame's 20 to 19 is still above 10 but has not risen, so one jump is not counted twice.
        if (body.velocity.y > 10 && body.velocity.y - before > 10)
            times.push_back(world.time().gameTime());
        before = body.velocity.y;
    }
    return times;
}

// The beat needs no controls: in a world without an input system the hero jumps the same.
TEST_F(BeatTest, StandingHeroJumpsEveryOneAndAHalfSeconds) {
    for (bool withInput : {true, false}) {
        SCOPED_TRACE(withInput ? "with input" : "without an input system");
        makeWorld(nullptr, withInput);
        makeHero();
        const std::vector<double> times = jumpTimes(*world, *body, 5.0);
        ASSERT_EQ(times.size(), 3u);
        const double expected[] = {1.5, 3.0, 4.5};
        // A jump is only seen at the end of a step, so its time can be up to one frame late; 1e-6
        // covers the rounding of the summed steps.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(times[i], expected[i], kFrame + 1e-6) << "jump " << i;
    }
}

TEST_F(BeatTest, BeatInMidAirGivesAFreshJump) {
    makeHero({0, 100});
    until(1.4);
    ASSERT_FALSE(hero->isGrounded);
    // The check below expects jumpingPower itself, so whatever vertical speed he has when the beat
    // comes must be replaced, not added to.
    body->velocity.y = 3;  // still rising a little
    until(1.52);
    EXPECT_TRUE(hero->isJumping);
    // One step of gravity at most has been taken off the fresh jump.
    EXPECT_NEAR(body->velocity.y, hero->jumpingPower, 4 * 9.81f * kFrame + 0.01f);
}

TEST_F(BeatTest, ShieldSwallowsOneBeatThenTheNextJumps) {
    platform::Entity* shield = world->createEntity("Shield");
    auto* protector = shield->addComponent<quimby::protectorLogic>();
    makeHero();
    clock->saltoBloqueado = true;
    // The carried shield takes the flag back in the frame after the break.
    bool broke = false;
    // roto is sampled after every step because it is set only briefly; a single look at 1.6 s
    // could come too late.
    while (world->time().gameTime() < 1.6) {
        world->step(kFrame);
        broke = broke || protector->roto;
    }
    EXPECT_TRUE(broke);
    // Counting resumes at about 1.6 s, so the only beat left before 3.2 s is the one at 3.0.
    const std::vector<double> times = jumpTimes(*world, *body, 3.2);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 3.0, kFrame + 1e-6);
    EXPECT_FALSE(protector->roto);
    EXPECT_FALSE(clock->saltoBloqueado);
}

// Each row keeps the beat from jumping: none of 1.5, 3.0, 4.5 gives a jump.
struct Block {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get all they touch
    // as parameters.
    void (*apply)(BeatTest&, quimby::jumpClock&, quimby::PlayerMovement&, platform::World&);
};

TEST_F(BeatTest, BlockedBeatsNeverJump) {
    const Block blocks[] = {
        {"bloqueoTocho", [](BeatTest&, quimby::jumpClock& c, quimby::PlayerMovement&,
                            platform::World&) { c.bloqueoTocho = true; }},
        {"bonus level",
         [](BeatTest&, quimby::jumpClock&, quimby::PlayerMovement&, platform::World& w) {
             // This is the bonus manager's own flag, not the clock's saltoBloqueado; the clock
             // keeps its copy in bloqueoBonus.
             w.createEntity("Bonus")->addComponent<quimby::bonusManager>()->saltoBloqueado = true;
         }},
        {"dead hero", [](BeatTest&, quimby::jumpClock&, quimby::PlayerMovement& h,
                         platform::World&) { h.EstaVivo = false; }},
    };
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.name);
        // The framework sets the fixture up once per test, so each row rebuilds it by hand. In a
        // world kept from the row before, game time would already be at 4.7, jumpTimes would take
        // no step and its empty result would prove nothing.
        TearDown();
        SetUp();
        makeHero();
        // Applied before the first step, because the clock copies the bonus block when it starts.
        block.apply(*this, *clock, *hero, *world);
        const int before = manager->saltosTotales;
        EXPECT_TRUE(jumpTimes(*world, *body, 4.7).empty());
        EXPECT_EQ(manager->saltosTotales, before);
    }
}

TEST_F(BeatTest, BonusLevelCopiesItsBlockAtStart) {
    world->createEntity("Bonus")->addComponent<quimby::bonusManager>()->saltoBloqueado = true;
    makeHero();
    frames();
    EXPECT_TRUE(clock->bloqueoBonus);
    // fuerzaOG is the power that funcionSalto puts back after a jump, so it must hold the hero's
    // normal value from the start.
    EXPECT_FLOAT_EQ(clock->fuerzaOG, hero->jumpingPower);
}

struct Bounce {
    const char* name;
    bool pound;
    bool shield;
    bool bonusBlock;
    float expectedVelocity;  // 0: no bounce
};

TEST_F(BeatTest, TrampolineBounces) {
    const Bounce rows[] = {
        {"plain", false, false, false, 20},
        {"robot pound", true, false, false, 25},
        {"shield only breaks", false, true, false, 0},
        {"bonus block does not stop it", false, false, true, 20},
    };
    for (const Bounce& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        // The bonus entity has to exist before the frames() call below, in which the clock starts
        // and copies its block.
        if (row.bonusBlock)
            world->createEntity("Bonus")->addComponent<quimby::bonusManager>()->saltoBloqueado =
                true;
        makeHero({0, 20});
        frames();
        platform::Entity* pad = addArea({0, 5}, {2, 0.5f}, "trampolin");
        clock->saltoBloqueado = row.shield;
        hero->impactoTocho = row.pound;
        // Falling at 6 gives a value that a bounce must replace and a mere shield break must leave
        // alone; the 2 sideways shows that only the vertical part changes.
        body->velocity = {2, -6};
        const int before = manager->saltosTotales;
        // The handler is called directly, with no step after it, so gravity cannot alter the
        // velocity before the checks and exact values can be compared.
        clock->onTriggerEnter(*pad->getComponent<platform::BoxCollider>());
        // With the shield up, the contact uses up saltoBloqueado and nothing else: the fall goes
        // on and no jump is counted.
        if (row.expectedVelocity == 0) {
            EXPECT_FLOAT_EQ(body->velocity.y, -6);
            EXPECT_FALSE(clock->saltoBloqueado);
            EXPECT_EQ(manager->saltosTotales, before);
        } else {
            EXPECT_FLOAT_EQ(body->velocity.y, row.expectedVelocity);
            EXPECT_FLOAT_EQ(body->velocity.x, 2);
            EXPECT_FLOAT_EQ(body->gravityScale, 4);
            EXPECT_TRUE(hero->isJumping);
            EXPECT_EQ(manager->saltosTotales, before + 1);
        }
    }
}

TEST_F(BeatTest, TrampolineAreaReachedByFallingBounces) {
    makeHero({0, 6});
    addArea({0, 3}, {4, 0.5f}, "trampolin");
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        frames();
        highest = std::max(highest, body->velocity.y);
    }
    // Here the contact comes from the world's own steps, and the velocity is read after each of
    // them, when gravity may already have taken something off the bounce's 20; hence a limit of
    // 18.
    EXPECT_GT(highest, 18);
    EXPECT_GE(manager->saltosTotales, 1);
}

TEST_F(BeatTest, DeadHeroIsNotBouncedByATrampoline) {
    makeHero({0, 20});
    frames();
    hero->EstaVivo = false;
    body->velocity = {0, -6};
    platform::Entity* pad = addArea({0, 5}, {2, 0.5f}, "trampolin");
    clock->onTriggerEnter(*pad->getComponent<platform::BoxCollider>());
    EXPECT_FLOAT_EQ(body->velocity.y, -6);
}

// How each kind of jump counts in saltosTotales.
struct Count {
    const char* name;
    bool gliding;
    bool fromBeat;
    int added;
};

TEST_F(BeatTest, SaltosTotalesCounting) {
    // The beat counts its jump in either mode, while funcionSalto adds one only when the hero is
    // gliding.
    const Count rows[] = {
        {"beat ground jump", false, true, 1},
        {"beat glide jump", true, true, 1},
        {"funcionSalto glide jump", true, false, 1},
        {"funcionSalto ground jump", false, false, 0},
    };
    for (const Count& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        makeHero({0, 50});
        body->mass = 2;
        frames();
        hero->planeando = row.gliding;
        const int before = manager->saltosTotales;
        if (row.fromBeat) {
            // Just past the beat at 1.5 s and well before the one at 3.0, so a single jump can be
            // counted.
            until(1.55);
        } else {
            clock->funcionSalto();
        }
        EXPECT_EQ(manager->saltosTotales, before + row.added);
    }
}

TEST_F(BeatTest, GlideJumpRisesByImpulseThenFloatsAgain) {
    makeHero({0, 50});
    body->mass = 2;
    frames();
    hero->planeando = true;
    hero->golpeadoCabeza = true;
    body->velocity.y = -3;
    clock->funcionSalto();
    EXPECT_TRUE(hero->saltoPlaneo);
    // An impulse of jumpingPower on a mass of 2 gives half of it as speed. The fall of -3 must be
    // cancelled first, or the result would be 3 lower.
    EXPECT_NEAR(body->velocity.y, hero->jumpingPower / 2, 1e-4);
    EXPECT_FLOAT_EQ(body->gravityScale, 4);
    EXPECT_TRUE(hero->golpeadoCabeza);  // only the beat clears it
    // One long step outlasts the glide jump; the frame after it lets the hero return to floating,
    // with gravityScale back at 0.
    world->step(0.21);
    frames();
    EXPECT_FALSE(hero->saltoPlaneo);
    EXPECT_FLOAT_EQ(body->gravityScale, 0);
}

TEST_F(BeatTest, FuncionSaltoRestoresTheOriginalPower) {
    makeHero();
    frames();
    // Changed after the clock has taken fuerzaOG, so 30 serves this one jump and the stored power
    // then replaces it.
    hero->jumpingPower = 30;  // a potion's own jump
    clock->funcionSalto();
    EXPECT_FLOAT_EQ(body->velocity.y, 30);
    EXPECT_FLOAT_EQ(hero->jumpingPower, clock->fuerzaOG);
}

TEST_F(BeatTest, DotsCountDownThreeTwoOneWhateverTheBeat) {
    platform::Entity* display = world->createEntity("Dots");
    platform::Entity* dots[3];
    for (int i = 0; i < 3; ++i) dots[i] = world->createEntity("dot", display);
    auto* timer = display->addComponent<quimby::jumpTimer>();
    timer->punto = dots[0];
    timer->punto2 = dots[1];
    timer->punto3 = dots[2];
    auto lit = [&] {
        int n = 0;
        for (auto* d : dots) n += d->activeSelf() ? 1 : 0;
        return n;
    };
    frames();
    const int expected[] = {3, 2, 1, 3, 2, 1, 3};
    for (int step = 0; step < 7; ++step) {
        // Samples fall in the middle of each half second, at 0.25, 0.75, 1.25 and so on, so a
        // frame's rounding at a switch cannot matter. The fourth, at 1.75, is past the beat and
        // sees three dots again.
        until(0.25 + 0.5 * step);
        EXPECT_EQ(lit(), expected[step]) << "at " << world->time().gameTime();
    }
    EXPECT_TRUE(dots[0]->activeSelf());
}

TEST_F(BeatTest, DotsShowTheShieldOnceAsked) {
    makeHero();
    platform::Entity* display = world->createEntity("Dots");
    auto* timer = display->addComponent<quimby::jumpTimer>();
    auto* image = world->createEntity("dot", display)->addComponent<platform::Image>();
    timer->puntoImage = image;
    platform::SpriteFrame stop;
    stop.width = 10;
    platform::SpriteFrame go;
    go.width = 20;
    timer->stopPunto = platform::Sprite(std::make_shared<platform::SpriteFrame>(stop));
    timer->goPunto = platform::Sprite(std::make_shared<platform::SpriteFrame>(go));
    frames();
    clock->saltoBloqueado = true;
    timer->bloqueoUI();
    EXPECT_EQ(image->sprite, timer->stopPunto);
    until(1.6);  // the beat breaks the shield; the dots follow on their own
    EXPECT_EQ(image->sprite, timer->goPunto);
}

TEST_F(BeatTest, MarksFlashHalfASecondEveryBeat) {
    auto* bar = world->createEntity("Bar")->addComponent<quimby::controlBarra>();
    platform::Entity* mark = world->createEntity("mark");
    // Starts dark, so finding it lit after the first frame shows that the bar lights it at once,
    // without waiting for a beat.
    mark->setActive(false);
    bar->puntitos = {mark};
    frames();
    EXPECT_TRUE(mark->activeSelf());
    // The mark is lit from 0 to 0.5, 1.5 to 2.0 and 3.0 to 3.5 s; each sample lies 0.1 s from the
    // nearest switch, which leaves room for the frame step.
    const struct {
        double at;
        bool lit;
    } checks[] = {{0.4, true}, {0.6, false}, {1.4, false}, {1.6, true}, {2.1, false}, {3.1, true}};
    for (const auto& c : checks) {
        until(c.at);
        EXPECT_EQ(mark->activeSelf(), c.lit) << "at " << c.at;
    }
}

}  // namespace
}  // namespace beattest
