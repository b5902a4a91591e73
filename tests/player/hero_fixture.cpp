#include "hero_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_system.h"

namespace herotest {

using platform::Vec2;

void HeroTest::SetUp() {
    platform::setLogEcho(false);
    platform::clearLog();
    world = std::make_unique<platform::World>(
        std::make_shared<platform::Content>(std::string(QUIMBY_SOURCE_DIR) + "/content"));
    world->addSystem<platform::PhysicsSystem>();
    world->addSystem<platform::AudioSystem>();
    input = &platform::InputSystem::of(*world);

    // The manager never wakes: only its fields and its shared instance are used.
    platform::Entity* managerEntity = world->createEntity("GameManager");
    managerEntity->setActive(false);
    manager = managerEntity->addComponent<quimby::gameMANAGEMENT>();
    quimby::gameMANAGEMENT::Instancia = manager;

    menu = world->createEntity("Menu")->addComponent<quimby::gameMenuManagement>();
    addBlock({0, -0.5f}, {200, 1});

    heroEntity = world->createEntity("Player");
    heroEntity->setTag("Player");
    heroEntity->setPosition({0, 0.5f});
    body = heroEntity->addComponent<platform::Rigidbody2D>();
    body->freezeRotation = true;
    body->gravityScale = 4;
    heroEntity->addComponent<platform::BoxCollider>()->size = {0.8f, 1};
    heroEntity->addComponent<platform::AudioSource>()->playOnAwake = false;
    hero = heroEntity->addComponent<quimby::PlayerMovement>();
    hero->groundLayer = platform::LayerMask::ofLayer(0);
    hero->aterrizaje = {longClip()};
    hero->velocidadCaida = -1;
}

void HeroTest::TearDown() {
    world.reset();
    platform::setLogEcho(true);
}

platform::Entity* HeroTest::addBlock(Vec2 center, Vec2 size, bool oneWay) {
    platform::Entity* e = world->createEntity(oneWay ? "OneWay" : "Block");
    e->setPosition(center);
    auto* box = e->addComponent<platform::BoxCollider>();
    box->size = size;
    box->oneWay = oneWay;
    return e;
}

platform::Entity* HeroTest::addArea(Vec2 center, Vec2 size, const std::string& tag) {
    platform::Entity* e = world->createEntity(tag);
    e->setTag(tag);
    e->setPosition(center);
    auto* box = e->addComponent<platform::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return e;
}

void HeroTest::frames(int count) {
    for (int i = 0; i < count; ++i) world->step(kFrame);
}

void HeroTest::standOnGround() {
    frames(2);
    framesUntil([&] { return hero->isGrounded && body->velocity.y == 0; });
    ASSERT_TRUE(hero->isGrounded);
}

void HeroTest::jump(float power) {
    body->velocity.y = power;
    hero->isJumping = true;
}

void HeroTest::airborneAtTop(float height) {
    heroEntity->setPosition({0, height});
    body->velocity = {0, 0};
    hero->isJumping = true;
    frames();
    ASSERT_FALSE(hero->isGrounded);
}

platform::ClipPtr HeroTest::longClip() {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "long";
    clip->samples.assign(platform::kAudioSampleRate * 5, 0.0f);
    return clip;
}

int HeroTest::oneShots(const platform::AudioSource& source) const {
    auto* audio = world->system<platform::AudioSystem>();
    return static_cast<int>(audio->mixer().oneShotCount(source.mixerSource()));
}

}  // namespace herotest
