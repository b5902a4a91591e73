// The path mover, the darkness and its gate.
#include <cmath>

#include "core/gameMANAGEMENT.h"
#include "hazard_fixture.h"
#include "level/logicaConfiner.h"
#include "level/megaDarkMueve.h"
#include "level/sierraGiratoria.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"

namespace hazardtest {
namespace {

using platform::Vec2;

struct MoverCase {
    const char* name;
    float velocidad;
    bool veA;
    Vec2 inicio;  // local, the points are at (-2, 0) and (2, 0)
    bool gnome;   // the gnome template (vanishes at B) rather than the saw
    double seconds;
    float expectedX;       // where the carried entity is then (local to the mover)
    float expectedTarget;  // the target's local x then
    bool destroyed;
};

TEST_F(HazardTest, TheMoverCarriesItsEntityBetweenItsPoints) {
    const MoverCase cases[] = {
        // 2 units a second from the middle to B (1 s), back to A (2 s more).
        {"saw to B and back", 2, false, {0, 0}, false, 2.0, 0, -2, false},
        {"saw to A first", 2, true, {0, 0}, false, 0.5, -1, -2, false},
        // Starting on A it turns to B in its first frame.
        {"start on A", 2, true, {-2, 0}, false, 0.02, -2, 2, false},
        {"stopped saw", 0, false, {0, 0}, false, 5.0, 0, 2, false},
        // The gnome walks -3 -> 3 at 1.5 units a second (4 s) and goes 1 s later.
        {"gnome before going", 1.5f, false, {-3, 0}, true, 4.9, 3, 3, false},
        {"gnome gone", 1.5f, false, {-3, 0}, true, 5.1, 3, 3, true},
        {"stopped gnome stays", 0, false, {-3, 0}, true, 8.0, -3, 3, false},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeWorld();
        platform::Entity* root = place(c.gnome ? "gnome_mover" : "saw_mover", {20, 5});
        auto* mover = root->getComponent<quimby::sierraGiratoria>();
        mover->velocidad = c.velocidad;
        mover->veA = c.veA;
        root->findChild("PuntoInicio")->setLocalPosition(c.inicio);
        platform::Ref<platform::Entity> kept(root);
        until(c.seconds);
        if (c.destroyed) {
            EXPECT_FALSE(kept);
            continue;
        }
        ASSERT_TRUE(kept);
        EXPECT_NEAR(mover->sierra->position().x - 20, c.expectedX, 1e-3);
        EXPECT_NEAR(mover->objetivo.x - 20, c.expectedTarget, 1e-3);
    }
}

TEST_F(HazardTest, TheMoverMirrorsOnTheWayBack) {
    platform::Entity* root = place("saw_mover", {0, 5});
    auto* mover = root->getComponent<quimby::sierraGiratoria>();
    mover->rota = true;
    until(1.1);  // at B after 1 s: turned
    EXPECT_LT(mover->sierra->localScale().x, 0);
    until(3.1);  // at A after 3 s: facing out again
    EXPECT_GT(mover->sierra->localScale().x, 0);
}

TEST_F(HazardTest, TheGnomeVanishesOnceAtB) {
    platform::Entity* root = place("gnome_mover", {0, 5});
    auto* mover = root->getComponent<quimby::sierraGiratoria>();
    auto* gnome = mover->animGnomo.get();
    until(4.05);
    EXPECT_TRUE(gnome->isInState("darkGnomoDisapear"));
    // Without its gnome the one-way mover just stays at B.
    makeWorld();
    root = place("gnome_mover", {0, 5});
    mover = root->getComponent<quimby::sierraGiratoria>();
    mover->animGnomo.reset();
    platform::Ref<platform::Entity> kept(root);
    until(8);
    ASSERT_TRUE(kept);
    EXPECT_NEAR(mover->sierra->position().x, 3, 1e-3);
}

struct DarkCase {
    const char* name;
    float heroLeft;  // the hero's x when he leaves (the darkness's area starts at x -2.5)
    float expected;
};

TEST_F(HazardTest, TheDarknessKeepsTheSpeedTheHeroLeftItWith) {
    const DarkCase cases[] = {
        {"left behind its left edge", -4, 3},
        {"left ahead of it", 60, 8},
    };
    for (const DarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeWorld();
        makeHero({c.heroLeft, 0.5f});  // far from its area and its deadly edge
        platform::Entity* dark = place("darkness", {0, 5});
        auto* mueve = dark->getComponent<quimby::megaDarkMueve>();
        frames();
        EXPECT_EQ(mueve->velocidadActual, 5);
        mueve->velocidadActual = 1;
        enter(*mueve);
        EXPECT_EQ(mueve->velocidadActual, 5);
        frames();
        leave(*mueve);
        EXPECT_EQ(mueve->velocidadActual, c.expected);
        const float x = dark->position().x;
        frames(50);  // 1 s, hero out of it
        EXPECT_NEAR(dark->position().x - x, c.expected, 0.01f);
    }
}

TEST_F(HazardTest, TheDarknessStopsForGoodAndThenIgnoresTheHero) {
    makeHero({-30, 0.5f});
    platform::Entity* dark = place("darkness", {0, 5});
    auto* mueve = dark->getComponent<quimby::megaDarkMueve>();
    mueve->frena = true;
    mueve->posicionFrenada = 10;  // reached by its x (its y is 5)
    until(2.1);
    EXPECT_TRUE(mueve->meta);
    EXPECT_EQ(mueve->velocidadActual, 0);
    const float x = dark->position().x;
    EXPECT_GE(x, 10);
    EXPECT_LT(x, 10.2f);
    enter(*mueve);
    mueve->onTriggerStay(heroCollider());
    leave(*mueve);
    until(3);
    EXPECT_EQ(mueve->velocidadActual, 0);
    EXPECT_EQ(dark->position().x, x);
}

TEST_F(HazardTest, TheDarknessSwitchesTheMusicOncePerScene) {
    makeHero({-30, 0.5f});
    platform::Entity* music = world->createEntity("Music");
    auto* source = music->addComponent<platform::AudioSource>();
    source->playOnAwake = false;
    manager->audioGame = source;
    manager->audioChoose.assign(33, nullptr);
    manager->audioChoose[22] = silentClip();
    auto* mueve = place("darkness", {0, 5})->getComponent<quimby::megaDarkMueve>();
    mueve->mundo4 = true;
    frames();
    enter(*mueve);
    EXPECT_TRUE(mueve->meActive);
    EXPECT_EQ(source->clip, manager->audioChoose[22]);
    source->clip = nullptr;  // another tune since
    leave(*mueve);
    enter(*mueve);
    EXPECT_EQ(source->clip, nullptr);
}

TEST_F(HazardTest, TheGateWakesItsSceneryAndPlacesTheDarknessOnce) {
    for (bool retardo : {false, true}) {
        SCOPED_TRACE(retardo ? "after half a second" : "at once");
        makeWorld();
        makeHero();
        platform::Entity* dark = place("darkness", {-50, 5});
        dark->getComponent<quimby::megaDarkMueve>()->velocidad = 0;
        platform::Entity* gate = place("confiner", {20, 5});
        auto* confiner = gate->getComponent<quimby::logicaConfiner>();
        confiner->megaDarkaro = dark;
        confiner->retardo = retardo;
        frames();
        auto* owl = confiner->anims.at(0).get();
        EXPECT_EQ(owl->speed(), 0);
        enter(*confiner);
        EXPECT_EQ(owl->speed(), 1);
        EXPECT_TRUE(confiner->activado);
        EXPECT_EQ(dark->position().x == 12, !retardo);
        until(world->time().gameTime() + 0.52);
        EXPECT_EQ(dark->position().x, 12);
        // Entered again it wakes the scenery but leaves the darkness where it has gone.
        dark->setPosition({30, 5});
        owl->setSpeed(0);
        enter(*confiner);
        until(world->time().gameTime() + 0.6);
        EXPECT_EQ(owl->speed(), 1);
        EXPECT_EQ(dark->position().x, 30);
    }
}

}  // namespace
}  // namespace hazardtest
