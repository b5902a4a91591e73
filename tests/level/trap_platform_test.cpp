// The trap platform as shipped: dormant, sprung by the hero, its fall and landing, and the
// settled block that the hero's light makes safe.
#include <string>

#include "case_names.h"
#include "level/plataformaTrampaLogic.h"
#include "level_objects_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/sprite_renderer.h"

namespace levelobjects {
namespace {

using platform::Vec2;
using quimby::plataformaTrampaLogic;

class TrapPlatformTest : public LevelObjectsTest {
  protected:
    // The platform starts at y 6 and lands at 0.75, so it drops 5.25 units. The hero positions
    // below are chosen against these two heights.
    static constexpr Vec2 kTrapAt{5, 6};
    static constexpr float kLandedY = 0.75f;    // its fall point: resting on the ground
    static constexpr Vec2 kUnder{5, 1};         // inside the area while it hangs
    static constexpr Vec2 kOnLanded{5, 1.6f};   // standing on the landed block
    static constexpr Vec2 kBesideLanded{7, 1};  // inside the settled area, off the block

    plataformaTrampaLogic* trap = nullptr;

    // The frame run here lets the trap go through its first update before a test reads its fields.
    // A test that must change the platform before that update has to place the trap itself.
    void placeTrap(Vec2 at = kTrapAt) {
        trap = place("trap_platform.json", at)->getComponent<plataformaTrampaLogic>();
        frames(1);
    }
    platform::Entity& platformEntity() { return *trap->plataforma; }
    // Tag, collider and sprite must all agree, so deadly() and safe() are not opposites. The
    // dormant trap is untagged but still a trigger, and both return false for it.
    bool deadly() {
        return platformEntity().compareTag("Death") && trap->colliderPlataforma->isTrigger &&
               trap->renderPlataforma->sprite == trap->sprites[1];
    }
    bool safe() {
        return platformEntity().compareTag("Untagged") && !trap->colliderPlataforma->isTrigger &&
               trap->renderPlataforma->sprite == trap->sprites[0];
    }
    // Sprung by the hero, who steps away at once; then the fall and the settling.
    void springAndSettle() {
        heroTo(kUnder);
        heroTo(kAway);
        // Half a second of waiting, 0.7 s allowed for the fall, one second from landing to
        // settling and 0.1 s to spare: 2.3 s in all.
        seconds(0.5 + 0.7 + 1.0 + 0.1);
        ASSERT_TRUE(trap->tocoSuelo);
    }
};

TEST_F(TrapPlatformTest, DormantItLooksPlainAndHoldsNothing) {
    placeTrap();
    EXPECT_TRUE(platformEntity().compareTag("Untagged"));
    // A trigger even while it looks plain, which is why this test checks the parts one by one
    // instead of calling safe().
    EXPECT_TRUE(trap->colliderPlataforma->isTrigger);
    EXPECT_EQ(trap->renderPlataforma->sprite, trap->sprites[0]);
    EXPECT_EQ(trap->colision->size, trap->sizeCaida);
    EXPECT_EQ(trap->colision->offset, trap->ofsetCaida);
    // At speed 0 the animators stand still. Springing sets this one to 1, and landing does the
    // same for the smoke.
    EXPECT_EQ(trap->anim->speed(), 0);
    EXPECT_TRUE(trap->animHumo->isInState("trampaHumo"));
    EXPECT_EQ(trap->animHumo->speed(), 0);
    EXPECT_FALSE(trap->doy || trap->activado || trap->tocoSuelo || trap->dentro);
    // A crate dropped through its area.
    platform::Entity* crate = world->createEntity("Crate");
    crate->setPosition({4.5f, 4});
    crate->addComponent<platform::Rigidbody2D>();
    crate->addComponent<platform::BoxCollider>()->size = {0.5f, 0.5f};
    // Longer than the 2.3 s a sprung trap needs to settle, so a trap set off by the crate would
    // have left its height by the check below.
    seconds(3);
    EXPECT_TRUE(trap->dentro) << "the crate lies inside";
    EXPECT_FALSE(trap->doy) << "nothing springs it but the hero";
    EXPECT_EQ(platformEntity().position().y, kTrapAt.y);
}

TEST_F(TrapPlatformTest, TheHeroSpringsItItFallsLandsAndSettles) {
    placeTrap();
    heroTo(kUnder);
    EXPECT_TRUE(trap->doy);
    EXPECT_FALSE(trap->activado) << "the fall waits half a second";
    EXPECT_TRUE(deadly());
    EXPECT_TRUE(trap->anim->isInState("goTrampa"));
    EXPECT_EQ(trap->anim->speed(), 1);
    EXPECT_EQ(oneShots(*trap->audio), 1);  // the spikes come out
    heroTo(kAway);

    // Moving the hero has already used up part of the half second. These 21 frames stop just short
    // of its end and the next two cross it, so the start of the fall is pinned to a narrow gap.
    frames(21);  // 0.5 s after springing
    EXPECT_FALSE(trap->activado);
    frames(2);
    ASSERT_TRUE(trap->activado);
    // Measured only once activado is set, so the next frame is a full frame of falling and must
    // cover speed times the frame length.
    const float before = platformEntity().position().y;
    frames(1);
    EXPECT_NEAR(before - platformEntity().position().y, trap->speed * kFrame, 1e-4);

    // Down to the fall point's height, exactly, under the trap's own x.
    int landedAfter = 0;
    // The exact comparison is deliberate: the loop ends only if the platform is put precisely on
    // 0.75. One that overshot or stopped nearby would run into the limit of 100 frames and fail
    // the assertion.
    while (platformEntity().position().y != kLandedY && landedAfter < 100) {
        frames(1);
        ++landedAfter;
    }
    ASSERT_LT(landedAfter, 100);
    EXPECT_EQ(platformEntity().position().x, kTrapAt.x);
    EXPECT_TRUE(deadly()) << "still spiked as it lands";
    // The landing frame: the thud, the dust and the shake.
    EXPECT_GT(trap->tiempoToco, 0);
    EXPECT_EQ(trap->animHumo->speed(), 1);
    EXPECT_EQ(noise->amplitudeGain, plataformaTrampaLogic::kShakeAmplitude);
    EXPECT_EQ(noise->frequencyGain, plataformaTrampaLogic::kShakeFrequency);
    // Long enough for the shake to be over but far from the settling, so the area must still have
    // its falling size.
    seconds(0.12);
    EXPECT_EQ(noise->amplitudeGain, 0);
    EXPECT_FALSE(trap->tocoSuelo);
    EXPECT_EQ(trap->colision->size, trap->sizeCaida);

    // With the 0.12 s above this makes 1.02 s since the landing, just past the one second that
    // settling takes.
    seconds(0.9);
    EXPECT_TRUE(trap->tocoSuelo);
    EXPECT_EQ(trap->colision->size, trap->sizeDetecta);
    EXPECT_EQ(trap->colision->offset, trap->ofsetDetecta);
    EXPECT_TRUE(deadly()) << "settled without the light: spiked";
    EXPECT_EQ(platformEntity().position().y, kLandedY);
}

TEST_F(TrapPlatformTest, ItSpringsOncePerScene) {
    placeTrap();
    springAndSettle();
    const int sounds = oneShots(*trap->audio);
    // Back under it, and again: the settled trap switches looks, it never springs or rises.
    for (int i = 0; i < 2; ++i) {
        // Fifteen frames outlast the 0.2 s wait, so the trap has time to react to each arrival and
        // each departure.
        heroTo(kBesideLanded, 15);
        heroTo(kAway, 15);
    }
    EXPECT_TRUE(trap->doy);
    EXPECT_EQ(platformEntity().position().y, kLandedY);
    EXPECT_TRUE(deadly());
    // The count may drop as earlier sounds finish, but it must not grow.
    EXPECT_LE(oneShots(*trap->audio), sounds) << "no springing sound again";
}

TEST_F(TrapPlatformTest, TheHeroTouchingItBeforeItSettlesDies) {
    // Springing takes 0.5 s and the fall about 0.7 s, so these moments lie in the wait, in the
    // fall and between landing and settling at about 2.2 s.
    for (const double after : {0.1, 0.8, 1.6}) {  // sprung, falling, landed
        SCOPED_TRACE(after);
        // Each pass needs an unsprung trap in a new world. The framework also calls SetUp before
        // the test body and TearDown after it, so both must bear being called again.
        SetUp();
        placeTrap();
        heroTo(kUnder);
        heroTo(kAway);
        seconds(after);
        ASSERT_FALSE(trap->tocoSuelo);
        // The platform's position is read at this moment, so the hero meets it wherever the fall
        // has brought it.
        heroTo(platformEntity().position());
        EXPECT_FALSE(hero->EstaVivo);
        TearDown();
    }
}

// A settled trap and the hero's light: the block he comes onto turns the way the light says,
// 0.2 s after he comes in.
struct LightCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    bool light;
    bool safeAfter;
};

class SettledTrap : public TrapPlatformTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(SettledTrap, TurnsAsTheLightSays) {
    placeTrap();
    springAndSettle();
    // Set before he enters, so the trap finds the same value whenever it reads the light during
    // the wait.
    hero->playerLuce = GetParam().light;
    heroTo(kBesideLanded, 1);
    EXPECT_TRUE(deadly()) << "not before 0.2 s";
    seconds(0.26);
    EXPECT_EQ(safe(), GetParam().safeAfter);
    // Checked as well as safe() because a half-switched block, say with the new sprite but the old
    // tag, is neither.
    EXPECT_EQ(deadly(), !GetParam().safeAfter);
}

INSTANTIATE_TEST_SUITE_P(Light, SettledTrap,
                         ::testing::Values(LightCase{"with_the_light", true, true},
                                           LightCase{"without_the_light", false, false}),
                         testsupport::caseNames([](const LightCase& c) {
                             return std::string(c.what);
                         }));

TEST_F(TrapPlatformTest, WithTheLightTheHeroStandsOnItUntilTheLightRunsOut) {
    placeTrap();
    springAndSettle();
    hero->playerLuce = true;
    // He waits beside the block until it has turned safe, since stepping onto it while it is
    // spiked would kill him.
    heroTo(kBesideLanded, 15);
    ASSERT_TRUE(safe());
    heroTo(kOnLanded, 25);
    EXPECT_TRUE(hero->EstaVivo);
    EXPECT_NEAR(heroEntity->position().y, 1.5f, 0.05f) << "he stands on the block";
    EXPECT_TRUE(safe());

    hero->playerLuce = false;  // the light runs out while he is on it
    frames(5);
    EXPECT_TRUE(safe()) << "not before 0.2 s";
    seconds(0.25);
    EXPECT_TRUE(deadly());
    // The block has only just turned deadly under him; these frames let the contact reach the
    // hero.
    frames(2);
    EXPECT_FALSE(hero->EstaVivo);
}

TEST_F(TrapPlatformTest, LeavingAndComingBackWithinTheWaitKeepsItSafe) {
    placeTrap();
    springAndSettle();
    hero->playerLuce = true;
    heroTo(kBesideLanded, 15);
    ASSERT_TRUE(safe());
    // Three frames are enough for the trap to notice that he left, but too few for the 0.2 s wait
    // to run out.
    heroTo(kAway, 3);
    heroTo(kBesideLanded, 0);
    for (int frame = 0; frame < 20; ++frame) {
        frames(1);
        ASSERT_TRUE(safe()) << "the leave's call finds him back inside; frame " << frame;
    }
    heroTo(kAway, 15);
    EXPECT_TRUE(deadly()) << "0.2 s after he leaves for good, the spikes are back";
}

TEST_F(TrapPlatformTest, APlatformAlreadyAtItsFallPointLandsOnTheFirstFrame) {
    // placeTrap() is not used because its frame would run before the platform could be moved to
    // the fall point.
    trap = place("trap_platform.json", kTrapAt)->getComponent<plataformaTrampaLogic>();
    trap->plataforma->setPosition({kTrapAt.x, kLandedY});
    frames(1);
    EXPECT_FALSE(trap->doy);
    EXPECT_GT(trap->tiempoToco, 0);
    EXPECT_EQ(oneShots(*trap->audio), 1);  // the landing
    EXPECT_EQ(noise->amplitudeGain, plataformaTrampaLogic::kShakeAmplitude);
    EXPECT_EQ(trap->animHumo->speed(), 1);
    // 0.9 s and then 1.02 s after the landing enclose the one second of settling, as for a trap
    // that fell.
    seconds(0.9);
    EXPECT_FALSE(trap->tocoSuelo);
    seconds(0.12);
    EXPECT_TRUE(trap->tocoSuelo);
}

TEST_F(TrapPlatformTest, APausedGameHoldsTheFall) {
    placeTrap();
    heroTo(kUnder);
    heroTo(kAway);
    world->time().timeScale = 0;
    // Two seconds would be four times the wait if it ran on real time. With the time scale at 0
    // none of it counts, and the wait goes on from where it stopped.
    seconds(2);
    EXPECT_FALSE(trap->activado);
    world->time().timeScale = 1;
    seconds(0.5);
    EXPECT_TRUE(trap->activado);
}

}  // namespace
}  // namespace levelobjects
