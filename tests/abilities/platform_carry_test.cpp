// A moving platform carries the hero standing on it by its own movement of each physics step,
// and nothing else that rests on it.
#include "abilities/pegadorAPlataforma.h"
#include "beat_fixture.h"
#include "platform/physics/box_collider.h"

namespace beattest {
namespace {

using platform::Vec2;

struct Rider {
    const char* name;
    const char* tag;
    float expectedStep;  // x movement per physics step, the platform moving 0.1
};

class PlatformCarryTest : public BeatTest {};

TEST_F(PlatformCarryTest, ItCarriesOnlyTheHero) {
    const Rider rows[] = {{"hero", "Player", 0.1f}, {"crate", "Box", 0}};
    for (const Rider& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        platform::Entity* platformEntity = world->createEntity("Platform");
        platformEntity->setPosition({0, 3});
        auto* platformBody = platformEntity->addComponent<platform::Rigidbody2D>();
        platformBody->bodyType = platform::BodyType::Kinematic;
        platformEntity->addComponent<platform::BoxCollider>()->size = {40, 0.5f};
        auto* carrier = platformEntity->addComponent<quimby::pegadorAPlataforma>();
        makeHero({0, 3.75f});
        heroEntity->setTag(row.tag);
        clock->bloqueoTocho = true;  // he stands still: no beat
        frames(10);
        platformBody->velocity = {5, 0};  // 0.1 units a physics step
        frames(5);
        EXPECT_NEAR(carrier->plataformaDelta.x, 0.1f, 1e-4);
        const float x0 = heroEntity->position().x;
        frames(10);
        EXPECT_NEAR((heroEntity->position().x - x0) / 10, row.expectedStep, 1e-3);
        EXPECT_NEAR(heroEntity->position().y, 3.75f, 0.05f);
    }
}

}  // namespace
}  // namespace beattest
