// The changing blocks and their lantern, the revealing crystal, the smoke barrier and the
// witch's poison.
#include "hazard_fixture.h"
#include "level/bloquesCambiantes.h"
#include "level/cristalRevelador.h"
#include "level/luzCambiante.h"
#include "level/quitaHumos.h"
#include "level/venenoControlador.h"
#include "platform/animation/animator.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace hazardtest {
namespace {

using platform::Color;

// The samples at 1.4 and 1.6 sit on either side of one flip, and 3.1 and 4.6 each expect the
// colour opposite to the sample before. That fits a flip every 1.5 seconds; an extra or a missed
// flip between two samples would show the wrong colour.
TEST_F(HazardTest, TheBlocksFlipAtEveryBeatJumpAndTheLanternFollows) {
    platform::Entity* set = place("changing_blocks", {10, 3});
    platform::Entity* lantern = place("changing_light", {8, 3});
    auto* blocks = set->getComponent<quimby::bloquesCambiantes>();
    makeHero();  // the beat finds the blocks at its start
    auto* sprite = lantern->getComponent<platform::SpriteRenderer>();
    // The lantern's light is a component of its child "Luz", while the sprite is on the lantern
    // itself, so both have to be checked for the same colour.
    auto* light = lantern->findChild("Luz")->getComponent<platform::Light2D>();
    struct Beat {
        double t;
        bool verde;
        Color sprite;
        Color light;
    };
    const Color green{176 / 255.f, 219 / 255.f, 0, 1}, greenLight{0, 1, 10 / 255.f, 1};
    const Color purple{188 / 255.f, 98 / 255.f, 1, 1}, purpleLight{1 / 3.f, 0, 1, 1};
    // The times must rise, because the loop runs one world forward and never makes a new one.
    for (Beat b : {Beat{1.4, true, green, greenLight}, Beat{1.6, false, purple, purpleLight},
                   Beat{3.1, true, green, greenLight}, Beat{4.6, false, purple, purpleLight}}) {
        SCOPED_TRACE(b.t);
        until(b.t);
        // verde and morado are two separate flags, not one value, so the test checks that they
        // stay opposite and that the child sets follow them.
        EXPECT_EQ(blocks->verde, b.verde);
        EXPECT_EQ(blocks->morado, !b.verde);
        EXPECT_EQ(set->findChild("Verdes")->activeSelf(), b.verde);
        EXPECT_EQ(set->findChild("Morados")->activeSelf(), !b.verde);
        EXPECT_EQ(sprite->color, b.sprite);
        EXPECT_EQ(light->color, b.light);
    }
    // Neither colour set: both sets and the lantern stay as they are.
    blocks->verde = blocks->morado = false;
    // White is neither of the lantern's two colours, so it survives the next frames only if the
    // lantern writes nothing while both flags are off.
    sprite->color = light->color = Color{1, 1, 1, 1};
    frames(3);
    // The last sample was purple, so with no colour set the purple blocks must still be the active
    // ones.
    EXPECT_FALSE(set->findChild("Verdes")->activeSelf());
    EXPECT_TRUE(set->findChild("Morados")->activeSelf());
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1}));
    // No frame runs before the checks, so the flags have to change within the call.
    blocks->cambiaColor();  // from neither: purple
    EXPECT_TRUE(blocks->morado);
    EXPECT_FALSE(blocks->verde);
}

struct CrystalCase {
    const char* name;
    bool inRange;
    bool paused;
    // Starts the case with a cooldown already running, as if an earlier reveal had not ended.
    bool revealing;
    bool fires;
};

// The first case meets the three conditions for a reveal, and each later case breaks exactly one
// of them, so a failure names the condition at fault.
TEST_F(HazardTest, TheCrystalFiresOnlyInRangeIdleAndRunning) {
    const CrystalCase cases[] = {
        {"in range", true, false, false, true},
        {"out of range", false, false, false, false},
        {"paused", true, true, false, false},
        {"during a reveal", true, false, true, false},
    };
    for (const CrystalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the stopped clock or a running cooldown of one case
        // out of the next.
        makeWorld();
        makeHero();
        auto* crystal = place("crystal", {30, 3})->getComponent<quimby::cristalRevelador>();
        // The crystal needs this frame to have its hero, which the next line makes certain before
        // the range is tested.
        frames();
        ASSERT_EQ(crystal->player.get(), hero);
        if (c.inRange) enter(*crystal);
        // The hero's flag depends on range alone: it is set here before the button is pressed and
        // also in the cases that do not fire.
        EXPECT_EQ(hero->dialogando, c.inRange);
        // 0.5 is well below the 2 that a firing sets. The check at the end can therefore tell a
        // cooldown that went on counting down from one that was started again.
        if (c.revealing) crystal->cooldown = 0.5f;
        if (c.paused) world->time().timeScale = 0;
        hero->botonRobotizadoUI = true;  // the on-screen button, no gamepad
        frames();
        hero->botonRobotizadoUI = false;
        const bool shown = crystal->bloquesInvisibles.at(0)->isInState("bloqueInvisibleGo");
        EXPECT_EQ(shown, c.fires);
        if (c.fires) {
            // The value is still the full 2 after the firing frame, so that frame must not already
            // count time off it.
            EXPECT_FLOAT_EQ(crystal->cooldown, 2);
        }
        if (c.revealing) {
            EXPECT_LT(crystal->cooldown, 0.5f);
        }
    }
}

TEST_F(HazardTest, TheCrystalHidesItsBlocksAgainWhenTheRevealEnds) {
    // At a frame step that adds up to the reveal's time exactly, too.
    for (double step : {0.02, 0.25}) {
        SCOPED_TRACE(step);
        makeWorld();
        makeHero();
        auto* crystal = place("crystal", {30, 3})->getComponent<quimby::cristalRevelador>();
        world->step(step);
        enter(*crystal);
        hero->botonRobotizadoUI = true;
        world->step(step);
        hero->botonRobotizadoUI = false;
        ASSERT_GT(crystal->cooldown, 0);
        auto* block = crystal->bloquesInvisibles.at(2).get();
        EXPECT_TRUE(block->isInState("bloqueInvisibleGo"));
        // Runs past the 2 seconds at either step: 2.1 / 0.25 is 8.4, cut to 8, plus 1 gives 9
        // steps or 2.25 seconds; 0.02 gives a little over 2.1 seconds.
        for (int i = 0; i < static_cast<int>(2.1 / step) + 1; ++i) world->step(step);
        // An exact comparison: the last step usually overshoots, and the cooldown must stop at
        // zero and not go negative.
        EXPECT_EQ(crystal->cooldown, 0);
        EXPECT_TRUE(block->isInState("bloqueInvisibleIdle"));
        leave(*crystal);
        EXPECT_FALSE(crystal->enRango);
        EXPECT_FALSE(hero->dialogando);
    }
}

struct SmokeCase {
    int totems;
    int needed;
    bool clears;
};

// The needed number is enough by itself: 1 of 1 and 0 of 0 clear, while 0 of 1 and 4 of 5 are one
// short and change nothing.
TEST_F(HazardTest, TheSmokeClearsWithEnoughTotemsOnce) {
    const SmokeCase cases[] = {
        {0, 1, false}, {1, 1, true}, {2, 1, true}, {0, 0, true}, {4, 5, false}};
    for (SmokeCase c : cases) {
        SCOPED_TRACE(testing::Message() << c.totems << " of " << c.needed);
        makeWorld();
        makeHero();
        manager->currentTotems = c.totems;
        platform::Entity* barrier = place("smoke_barrier", {30, 3});
        auto* humo = barrier->getComponent<quimby::quitaHumos>();
        humo->numeroTotems = c.needed;
        frames();
        enter(*humo);
        EXPECT_EQ(humo->pillado, c.clears);
        EXPECT_EQ(humo->collider->enabled(), !c.clears);
        EXPECT_EQ(humo->particulasMuerte->isPlaying(), !c.clears);
        EXPECT_EQ(humo->anim->speed(), c.clears ? 1 : 0);
        EXPECT_EQ(humo->totems.at(0)->sprite == humo->totemEncendido, c.clears);
        if (!c.clears) continue;
        // Once: entered again it leaves the barrier as it is.
        humo->collider->setEnabled(true);
        // The collider was switched on by hand just before. A second clearing would switch it off
        // again, so finding it still on proves that the entry did nothing.
        enter(*humo);
        EXPECT_TRUE(humo->collider->enabled());
    }
}

// Both barriers read the same count of 2 from the manager but need 2 and 3. They are entered with
// no frame between, so a result shared between them would give both the same answer.
TEST_F(HazardTest, TwoBarriersTouchedInOneFrameEachJudgeForThemselves) {
    makeHero();
    manager->currentTotems = 2;
    auto* low = place("smoke_barrier", {30, 3})->getComponent<quimby::quitaHumos>();
    auto* high = place("smoke_barrier", {40, 3})->getComponent<quimby::quitaHumos>();
    low->numeroTotems = 2;
    high->numeroTotems = 3;
    frames();
    enter(*low);
    enter(*high);
    EXPECT_TRUE(low->pillado);
    EXPECT_FALSE(high->pillado);
    EXPECT_FALSE(low->collider->enabled());
    EXPECT_TRUE(high->collider->enabled());
}

TEST_F(HazardTest, TheWitchCastsAndThePoisonFollowsEveryTime) {
    world->addSystem<platform::AnimatorSystem>();  // the witch's states must run
    makeHero();
    platform::Entity* piece = place("poison", {30, 3});
    auto* veneno = piece->getComponent<quimby::venenoControlador>();
    frames();
    EXPECT_FALSE(veneno->avion->activeSelf());
    EXPECT_FALSE(veneno->particulasVeneno->isPlaying());
    // The second pass shows that the piece returns to its starting state by itself and can be set
    // off again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The times below are measured from this pass's own entry, because the world's clock keeps
        // running between passes.
        const double t = world->time().gameTime();
        enter(*veneno);
        EXPECT_TRUE(veneno->avion->activeSelf());
        frames();
        EXPECT_TRUE(veneno->animSpella->isInState("conjura"));
        // The checks at 1.45 and 1.55 close in on a delay of about 1.5 seconds. In the second pass
        // the first one also shows that the poison has left "sale" since the last cast.
        until(t + 1.45);
        EXPECT_FALSE(veneno->animVeneno->isInState("sale"));
        until(t + 1.55);
        EXPECT_TRUE(veneno->animVeneno->isInState("sale"));
        EXPECT_TRUE(veneno->animFuego->isInState("sale"));
        // Leaves time for the whole sequence to end before the next entry.
        until(t + 5);
    }
}

}  // namespace
}  // namespace hazardtest
