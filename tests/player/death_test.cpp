// Muerte: one death however many hazards, and the fairy's lives in the boss levels.
#include "case_names.h"
#include "hero_fixture.h"

#include "enemies/hadaBOSS.h"
#include "platform/render/camera_noise.h"
#include "platform/render/virtual_camera.h"

namespace herotest {

namespace {

TEST_F(HeroTest, TwoHazardsInOneFrameCountOneDeath) {
    standOnGround();
    // The two areas span x from -0.3 to 0.7 and from -0.7 to 0.3, so a hero standing at x = 0
    // touches both in the same frame, and the counters must still read 1.
    addArea({0.2f, 0.5f}, {1, 1}, "Death");
    addArea({-0.2f, 0.5f}, {1, 1}, "Death");
    frames();
    EXPECT_FALSE(hero->EstaVivo);
    EXPECT_EQ(manager->muertes, 1);
    EXPECT_EQ(manager->muertesTotales, 1);
    EXPECT_TRUE(body->frozenAll());
    EXPECT_TRUE(hero->tocoTechoTnt);
    frames(10);  // the areas are still touched
    EXPECT_EQ(manager->muertes, 1);
}

TEST_F(HeroTest, ADeadHeroStopsSteering) {
    standOnGround();
    hero->Muerte();
    // A living hero runs at 8 units per second with the stick at 1, so one frame of steering would
    // already move him 0.16 units, far beyond the tolerance.
    input->setOnScreenStick({1, 0});
    frames(5);
    EXPECT_NEAR(heroEntity->position().x, 0, 1e-4);
}

// livesLost is the outcome expected of a single Muerte: a life goes only when the fairy can be
// hurt and no transition is running.
struct FairyCase {
    const char* name;
    bool canBeHurt;
    bool transitioning;
    int livesLost;
};

class FairyDeath : public HeroTest, public ::testing::WithParamInterface<FairyCase> {};

TEST_P(FairyDeath, ADeathCostsTheFairyALifeInstead) {
    platform::Entity* camera = world->createEntity("FollowCamera");
    camera->addComponent<platform::VirtualCamera>();
    auto* noise = camera->addComponent<platform::CameraNoise>();
    auto* fairy = world->createEntity("Fairy")->addComponent<quimby::hadaBOSS>();
    // Her protection clock: none, or longer than the test.
    fairy->cooldownVida = GetParam().canBeHurt ? 0 : 60;
    hero->transicionando = GetParam().transitioning;
    standOnGround();
    // The test never sets inmortal or hada itself. These checks prove that the frames stepped in
    // standOnGround linked the hero to the fairy, without which the following Muerte would be an
    // ordinary death.
    ASSERT_TRUE(hero->inmortal);
    ASSERT_EQ(hero->hada.get(), fairy);
    ASSERT_EQ(fairy->puedeRecibirDano, GetParam().canBeHurt);

    hero->Muerte();
    EXPECT_EQ(quimby::hadaBOSS::kStartLives - fairy->vidaJugador, GetParam().livesLost);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, GetParam().livesLost ? 2.0f : 0.0f);
    EXPECT_TRUE(hero->EstaVivo);
    EXPECT_EQ(manager->muertes, 0);
    // 75 frames pass, so a death that is merely counted late would show up here too.
    seconds(1.5);
    EXPECT_EQ(manager->muertes, 0) << "no reload is coming";

    // Once inmortal is cleared (her last life gone), the next Muerte kills.
    hero->inmortal = false;
    hero->Muerte();
    EXPECT_FALSE(hero->EstaVivo);
    EXPECT_EQ(manager->muertes, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FairyDeath,
                         ::testing::Values(FairyCase{"Hurt", true, false, 1},
                                           FairyCase{"Protected", false, false, 0},
                                           FairyCase{"Transitioning", true, true, 0}),
                         testsupport::caseNames([](const FairyCase& c) { return c.name; }));

}  // namespace
}  // namespace herotest
