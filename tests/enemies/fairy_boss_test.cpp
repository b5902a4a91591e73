// The boss fairy from her shipped template: the lives she keeps for the hero, her protection
// after each lost life, and how she flies after him.
#include <cmath>
#include <string>

#include "case_names.h"
#include "core/gameMANAGEMENT.h"
#include "enemies/hadaBOSS.h"
#include "game_world.h"
#include "level_objects_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/template_asset.h"
#include "platform/render/camera_noise.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace levelobjects {
namespace {

using platform::Vec2;
using quimby::hadaBOSS;

// The hero's death call, Muerte, is the way damage enters these tests. While the fairy has lives
// the call costs her one and he stays alive; with her last life gone he loses his immortality and
// dies in that same call. The tests read her lives, her icons and her protection clock after such
// calls. Her flight is checked twice: as plain arithmetic through stepTowards, which needs no
// world, and as motion in a running scene.
class FairyBossTest : public LevelObjectsTest {
  protected:
    static constexpr float kCooldown = 0.5f;  // her protection in these tests, seconds

    hadaBOSS* fairy = nullptr;
    quimby::gameMANAGEMENT* manager = nullptr;

    // She is placed about 0.78 units from the hero, sqrt(0.36 + 0.25), inside the range where she
    // hovers without moving. The hero receives the manager before she appears, and its death
    // counter is what deaths() reads.
    void SetUp() override {
        LevelObjectsTest::SetUp();
        manager = gametest::addDormantManager(*world);
        hero->gameManagement = manager;
        platform::Entity* e =
            world->instantiate(platform::loadTemplate(*world, "templates/enemies/fairy_boss.json"),
                               heroEntity->position() + Vec2{0.6f, 0.5f});
        fairy = e->getComponent<hadaBOSS>();
        ASSERT_NE(fairy, nullptr);
        // Overrides the template's protection time, so the waits in the tests follow from
        // kCooldown and not from the shipped value.
        fairy->cooldownVida = kCooldown;
        frames(2);
    }

    // The extra 0.1 s keeps the next hit clear of the exact frame in which the protection ends.
    void pastProtection() { seconds(kCooldown + 0.1); }
    bool shown(int icon) const { return fairy->vidasUI[icon]->activeSelf(); }
    int iconsShown() const {
        int n = 0;
        for (int i = 0; i < hadaBOSS::kIcons; ++i) n += shown(i) ? 1 : 0;
        return n;
    }
    int deaths() const { return manager->muertes; }
};

TEST_F(FairyBossTest, SheTakesTheHerosDeathsFromTheStart) {
    EXPECT_TRUE(hero->inmortal);
    EXPECT_EQ(hero->hada.get(), fairy);
    EXPECT_EQ(fairy->vidaJugador, 3);
    ASSERT_EQ(fairy->vidasUI.size(), 5u);
    EXPECT_EQ(iconsShown(), 5);
}

TEST_F(FairyBossTest, ThreeHitsOutsideHerProtectionKillTheFirstTwoOnlyHideIcons) {
    auto* audio = fairy->getComponent<platform::AudioSource>();
    struct Hit {
        int livesAfter;
        int firstIconShown;  // icons below this one are hidden
    };
    // Five icons stand for three lives: the first hit hides icons 0 and 1, the second also 2 and
    // 3, and the third the last one. The number shown therefore goes 5, 3, 1, 0.
    const Hit hits[] = {{2, 2}, {1, 4}};
    for (const Hit& hit : hits) {
        pastProtection();
        ASSERT_TRUE(fairy->puedeRecibirDano);
        hero->Muerte();
        EXPECT_EQ(fairy->vidaJugador, hit.livesAfter);
        for (int i = 0; i < hadaBOSS::kIcons; ++i)
            EXPECT_EQ(shown(i), i >= hit.firstIconShown) << "icon " << i;
        EXPECT_TRUE(hero->EstaVivo);
        EXPECT_TRUE(hero->inmortal);
        EXPECT_EQ(deaths(), 0);
        EXPECT_FALSE(fairy->puedeRecibirDano);
        EXPECT_TRUE(fairy->animHada->isInState(hadaBOSS::kConjuro));
        EXPECT_TRUE(fairy->particulasBoost->isPlaying());
        EXPECT_TRUE(audio->isPlaying());
        EXPECT_FLOAT_EQ(noise->amplitudeGain, 2) << "the camera shakes";
        seconds(0.15);
    }

    pastProtection();
    // The last life does not save him: his immortality is withdrawn and the manager counts one
    // death, where the two earlier hits counted none.
    hero->Muerte();
    EXPECT_EQ(fairy->vidaJugador, 0);
    EXPECT_EQ(iconsShown(), 0);
    EXPECT_FALSE(hero->inmortal);
    EXPECT_FALSE(hero->EstaVivo) << "the third hit kills";
    EXPECT_EQ(deaths(), 1);
}

struct BlockedHit {
    const char* name;
    bool transicionando;  // a scripted move of the hero
    float sinceLastHit;   // seconds after a first hit; negative: no first hit
};

class FairyBlockedHitTest : public FairyBossTest,
                            public ::testing::WithParamInterface<BlockedHit> {};

// A hit is blocked either by a scripted move of the hero or by her protection. Both must leave
// lives, icons and clock as they were, and the hero alive.
TEST_P(FairyBlockedHitTest, CostsNothingAndLeavesHerClockRunning) {
    const BlockedHit& c = GetParam();
    pastProtection();
    int lives = 3;
    // A negative time skips the first hit, so she still has 3 lives and all 5 icons; otherwise the
    // comparison starts from 2 lives and 3 icons.
    if (c.sinceLastHit >= 0) {
        hero->Muerte();
        lives = 2;
        seconds(c.sinceLastHit);
    }
    hero->transicionando = c.transicionando;
    const float clock = fairy->cooldownVidaREAL;
    hero->Muerte();
    EXPECT_EQ(fairy->vidaJugador, lives);
    EXPECT_EQ(iconsShown(), lives == 3 ? 5 : 3);
    EXPECT_FLOAT_EQ(fairy->cooldownVidaREAL, clock) << "the protection is not restarted";
    EXPECT_TRUE(hero->EstaVivo);

    // Her protection ends when the first hit's time is up, not the blocked one's.
    if (c.sinceLastHit >= 0) {
        // For DuringHerProtection this waits 0.5 - 0.2 + 0.06 = 0.36 s. That is 0.56 s after the
        // first hit, past the protection, but only 0.36 s after the blocked one, so a restarted
        // protection would still be running.
        seconds(kCooldown - c.sinceLastHit + 0.06);
        EXPECT_TRUE(fairy->puedeRecibirDano);
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, FairyBlockedHitTest,
                         ::testing::Values(BlockedHit{"DuringAScriptedMove", true, -1},
                                           BlockedHit{"DuringHerProtection", false, 0.2f},
                                           BlockedHit{"JustAfterALostLife", false, 0},
                                           BlockedHit{"ScriptedMoveDuringProtection", true, 0.3f}),
                         testsupport::caseNames([](const BlockedHit& c) { return c.name; }));

// --- Flying after the hero ------------------------------------------------------------------

struct StepCase {
    const char* name;
    Vec2 from;
    float dt;
    float expectedMove;  // along the line to the hero; negative: away from him
};

class FairyStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FairyStepTest, MovesByHerDistanceFromTheHero) {
    const StepCase& c = GetParam();
    constexpr float kSpeed = 2;
    const Vec2 hero{0, 0};
    const Vec2 to = hadaBOSS::stepTowards(c.from, hero, kSpeed, c.dt);
    const float before = c.from.length();
    // The change in distance to the hero, who stands at the origin: positive when she came closer,
    // negative when she backed away.
    EXPECT_NEAR(before - to.length(), c.expectedMove, 1e-4f);
    if (before > 0) {  // along the line through the hero
        // The cross product of the old and new positions is zero only if both lie on one line
        // through the hero, so a sideways drift would show here.
        EXPECT_NEAR(c.from.x * to.y - c.from.y * to.x, 0, 1e-4f);
    }
}

// speed 2, dt 0.1: one base step is 0.2.
INSTANTIATE_TEST_SUITE_P(
    Distances, FairyStepTest,
    ::testing::Values(StepCase{"TooCloseBacksAway", {0.2f, 0}, 0.1f, -0.2f},
                      StepCase{"TooCloseDiagonal", {0.1f, 0.1f}, 0.1f, -0.2f},
                      StepCase{"OnTopOfHimStays", {0.000001f, 0}, 0.1f, 0},
                      StepCase{"JustOutsideHerSpaceStays", {0.31f, 0}, 0.1f, 0},
                      StepCase{"NearStays", {0, 0.6f}, 0.1f, 0},
                      StepCase{"AtOneUnitStays", {1, 0}, 0.1f, 0},
                      StepCase{"PastOneFliesAtHerSpeed", {1.2f, 0}, 0.1f, 0.2f},
                      StepCase{"AtOneAndAHalfStillHerSpeed", {0, -1.5f}, 0.1f, 0.2f},
                      // t = (30 - 1.5) / 30 = 0.95: 2 + 0.95 * 18 = 19.1 units a second.
                      StepCase{"FarCatchesUp", {30, 0}, 0.1f, 1.91f},
                      // t = 0.5 at 3 units: 2 + 0.5 * 18 = 11.
                      StepCase{"AtThreeHalfway", {0, 3}, 0.01f, 0.11f},
                      StepCase{"NeverPastHim", {3, 4}, 10, 5}),
    testsupport::caseNames([](const StepCase& c) { return c.name; }));

// At speed 1 and a step of 0.001 s the cap is 0.01 units. Two units away t is 0.25 and she moves
// at 1 + 0.25 * 9 = 3.25 units a second; with growing distance t approaches 1 and the speed
// approaches 10 without reaching it.
TEST(FairyStep, NeverFasterThanTenTimesHerSpeed) {
    for (float d : {2.f, 10.f, 100.f, 10000.f}) {
        const Vec2 to = hadaBOSS::stepTowards({d, 0}, {0, 0}, 1, 0.001f);
        EXPECT_LT(d - to.x, 10 * 0.001f + 1e-6f) << d;
    }
}

TEST_F(FairyBossTest, FarAwaySheCatchesUpThenHoversNearHimFacingHim) {
    fairy->entity().setPosition(heroEntity->position() + Vec2{-25, 3});
    const float start = (fairy->entity().position() - heroEntity->position()).length();
    seconds(0.5);
    const float after = (fairy->entity().position() - heroEntity->position()).length();
    // Half a second at her plain speed would cover speed * 0.5. Five times that is only possible
    // with the catching up that sets in beyond 1.5 units.
    EXPECT_GT(start - after, 5 * fairy->speed * 0.5f) << "well over her base speed";

    seconds(4);
    // Watches fifty frames in a row, not a single position, so that swinging in and out of the
    // hover range would be noticed. The limits are her 0.3 units of space and the 1 unit where she
    // starts to follow, with 0.05 of tolerance.
    for (int i = 0; i < 50; ++i) {
        frames();
        const float d = (fairy->entity().position() - heroEntity->position()).length();
        EXPECT_GE(d, 0.3f - 0.05f);
        EXPECT_LE(d, 1.05f);
    }
    auto* picture = fairy->renderer.get();
    EXPECT_FALSE(picture->flipX) << "he is to her right";
    // Put at 0.7 units, inside the range where she stays put, so only the side she is on changes
    // and with it the way she faces.
    fairy->entity().setPosition(heroEntity->position() + Vec2{0.7f, 0});
    frames();
    EXPECT_TRUE(picture->flipX) << "he is to her left";
}

}  // namespace
}  // namespace levelobjects
