/*
 * Builds a fresh world for each hero test and drives it in fixed frames. SetUp creates the world
 * first, then the manager, menu, ground and hero, and keeps raw pointers into it that die with the
 * world in TearDown. The movement helpers write position, velocity and flags directly; their
 * effect appears only as frames are stepped.
 */
#include "hero_fixture.h"

#include "game_world.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_system.h"

namespace herotest {

using platform::Vec2;

void HeroTest::SetUp() {
    // Log echo is silenced for the length of a test and restored in TearDown, after the world has
    // gone.
    platform::setLogEcho(false);
    platform::clearLog();
    world = gametest::makeGameWorld();
    input = &platform::InputSystem::of(*world);
    manager = gametest::addDormantManager(*world);
    menu = world->createEntity("Menu")->addComponent<quimby::gameMenuManagement>();
    addBlock({0, -0.5f}, {200, 1});

    hero = gametest::addHero(*world, {0, 0.5f});
    heroEntity = &hero->entity();
    body = heroEntity->getComponent<platform::Rigidbody2D>();
    hero->aterrizaje = {longClip()};
}

void HeroTest::TearDown() {
    world.reset();
    platform::setLogEcho(true);
}

platform::Entity* HeroTest::addBlock(Vec2 center, Vec2 size, bool oneWay) {
    return gametest::addBlock(*world, center, size, oneWay);
}

platform::Entity* HeroTest::addArea(Vec2 center, Vec2 size, const std::string& tag) {
    return gametest::addArea(*world, center, size, tag);
}

void HeroTest::frames(int count) {
    gametest::stepFrames(*world, count, kFrame);
}

void HeroTest::standOnGround() {
    // framesUntil tests its condition before stepping, so these two frames keep an outdated
    // isGrounded from ending the wait at once.
    frames(2);
    framesUntil([&] { return hero->isGrounded && body->velocity.y == 0; });
    // A failed ASSERT leaves only this helper; the calling test carries on.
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
