// Wind zones push a flying hero and leave a walking one alone; a hero who leaves one while
// flying keeps its hold off his fall until he leaves one on foot; a locked zone starts after
// its key opens.
#include <nlohmann/json.hpp>

#include "abilities/lockedWind.h"
#include "abilities/windMechanic.h"
#include "beat_fixture.h"
#include "platform/core/registry.h"
#include "platform/core/template_asset.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/polygon_collider.h"

namespace beattest {

// Stands in for a key: all a locked wind reads of one is its flag `abrir`.
class standInKey : public platform::Component {
  public:
    bool abrir = false;
};

QUIMBY_COMPONENT(standInKey, t) {
    QUIMBY_FIELDS(t, abrir);
}

namespace {

using platform::Vec2;

class WindTest : public BeatTest {
  protected:
    // A zone 4 wide and 10 tall from x = 10; the hero comes from the left.
    quimby::windMechanic* zone(const char* path = "templates/abilities/wind_up.json") {
        platform::Entity* e = world->instantiate(platform::loadTemplate(*world, path), {12, 5});
        if (auto* box = e->getComponent<platform::BoxCollider>()) box->size = {4, 10};
        return e->getComponent<quimby::windMechanic>();
    }
    // The hero in mid-air at `at`, falling from a jump and holding the flight button.
    void flyingHeroAt(Vec2 at) {
        makeHero(at);
        frames();
        hero->isJumping = true;
        hero->botonVueloUI = true;
        body->velocity = {0, 0};
    }
};

struct Blow {
    const char* name;
    bool up, down, left, right;
    float fuerza;
    Vec2 velocity;  // after a frame inside (only y is checked: x is his steering's)
    float drift;    // sign of the x movement the wind gives him, 0 for none
};

TEST_F(WindTest, FirstDirectionSetBlowsAFlyingHero) {
    const Blow rows[] = {
        {"up", true, false, false, false, 6, {0, 6}, 0},
        {"down", false, true, false, false, 6, {0, -6}, 0},
        {"left", false, false, true, false, 400, {0, -1}, -1},
        {"right", false, false, false, true, 400, {0, -1}, 1},
        {"up before right", true, false, false, true, 6, {0, 6}, 0},
        {"down before left", false, true, true, false, 6, {0, -6}, 0},
    };
    for (const Blow& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        quimby::windMechanic* wind = zone();
        wind->movArr = row.up;
        wind->movAba = row.down;
        wind->movIzq = row.left;
        wind->movDer = row.right;
        wind->fuerza = row.fuerza;
        flyingHeroAt({12, 5});
        const float x0 = heroEntity->position().x;
        frames(10);
        ASSERT_TRUE(hero->isFlying);
        EXPECT_TRUE(hero->windEffect);
        EXPECT_TRUE(wind->suenaAudio);
        EXPECT_FLOAT_EQ(body->velocity.y, row.velocity.y);  // velocidadCaida is -1
        const float moved = heroEntity->position().x - x0;
        if (row.drift == 0)
            EXPECT_NEAR(moved, 0, 1e-4);
        else
            EXPECT_GT(moved * row.drift, 0.1f);
    }
}

TEST_F(WindTest, WalkingOrJumpingThroughFeelsNoWind) {
    quimby::windMechanic* wind = zone();
    makeHero({-6, 0.5f});
    int inside = 0;
    for (int i = 0; i < 200; ++i) {
        body->velocity.x = 8;  // steering right, with the beat's jumps
        frames();
        const float x = heroEntity->position().x;
        if (x > 10.5f && x < 13.5f) {
            ++inside;
            EXPECT_NE(body->velocity.y, wind->fuerza);
        }
    }
    EXPECT_GT(inside, 5);
    EXPECT_FALSE(wind->suenaAudio);
    EXPECT_FALSE(hero->windEffect);  // left on foot
}

TEST_F(WindTest, LeavingInFlightKeepsTheWindsHoldOffTheFall) {
    quimby::windMechanic* wind = zone();
    flyingHeroAt({12, 5});
    frames(5);
    ASSERT_TRUE(hero->isFlying);
    // Out of the zone's side while still flying.
    heroEntity->setPosition({30, 5});
    frames(2);
    ASSERT_TRUE(hero->isFlying);
    EXPECT_TRUE(hero->windEffect);
    EXPECT_TRUE(wind->suenaAudio);
    // His flight no longer holds his fall: he falls past the held fall speed.
    frames(40);
    ASSERT_TRUE(hero->isFlying);
    EXPECT_LT(body->velocity.y, hero->velocidadCaida - 1);
    // Through a zone and out of it on foot clears it.
    hero->botonVueloUI = false;
    frames();
    heroEntity->setPosition({12, 5});
    frames(2);
    heroEntity->setPosition({30, 5});
    frames(2);
    EXPECT_FALSE(hero->windEffect);
    EXPECT_FALSE(wind->suenaAudio);
}

TEST_F(WindTest, TheSoundStartsOnceUntilItsAnimationLetsItAgain) {
    quimby::windMechanic* wind = zone();
    flyingHeroAt({12, 5});
    frames(3);
    EXPECT_TRUE(wind->suenaAudio);
    wind->audioRetardo();
    EXPECT_FALSE(wind->suenaAudio);
    frames();
    EXPECT_TRUE(wind->suenaAudio);
    // Inside without flying: it may start again at the next flight.
    hero->botonVueloUI = false;
    frames(2);
    EXPECT_FALSE(wind->suenaAudio);
}

TEST_F(WindTest, LockedWindBlowsItsDelayAfterTheKeyOpens) {
    quimby::windMechanic* wind = zone("templates/abilities/locked_wind.json");
    auto* lock = wind->entity().getComponent<quimby::lockedWind>();
    auto* key = world->createEntity("Key")->addComponent<standInKey>();
    lock->llave = key;
    lock->retardo = 0.5f;
    auto* area = wind->entity().getComponent<platform::PolygonCollider>();
    area->setEnabled(true);  // the content may leave it on: the lock switches it off
    flyingHeroAt({12, 5});
    frames(3);
    EXPECT_FALSE(area->enabled());
    EXPECT_FALSE(hero->windEffect);
    until(1.0);
    key->abrir = true;
    until(1.45);
    EXPECT_FALSE(area->enabled());
    until(1.6);
    EXPECT_TRUE(area->enabled());
    frames(3);
    EXPECT_TRUE(hero->windEffect);
    // A taken key goes a second later; the wind it opened keeps blowing.
    world->destroy(&key->entity());
    frames(3);
    until(3.0);
    EXPECT_TRUE(area->enabled());
}

}  // namespace
}  // namespace beattest
