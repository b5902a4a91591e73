/*
 * Builds a flat world with a hero and a camera, and gives tests the means to place templates, move
 * him and let time pass. SetUp must run first, since the other methods use the world and hero it
 * creates. Time advances only through frames, which heroTo also calls after moving him.
 */
#include "level_objects_fixture.h"

#include "game_world.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/template_asset.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera_noise.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/virtual_camera.h"

namespace levelobjects {

void LevelObjectsTest::SetUp() {
    world = gametest::makeGameWorld(nullptr, false);
    world->addSystem<platform::AnimatorSystem>();
    // Centred on the origin, 80 wide and 1 high: it spans x from -40 to 40, so the hero's start at
    // x 30 is over it.
    gametest::addBlock(*world, {0, 0}, {80, 1});
    platform::Entity* camera = world->createEntity("CM vcam");
    camera->addComponent<platform::VirtualCamera>();
    noise = camera->addComponent<platform::CameraNoise>();
    hero = gametest::addHero(*world, kAway);
    heroEntity = &hero->entity();
    // His picture: its mirroring tells which side he faces.
    heroEntity->addComponent<platform::SpriteRenderer>();
}

void LevelObjectsTest::TearDown() {
    world.reset();
}

platform::Entity* LevelObjectsTest::place(const std::string& name, platform::Vec2 at) {
    return world->instantiate(platform::loadTemplate(*world, "templates/level/" + name), at);
}

void LevelObjectsTest::frames(int count) {
    gametest::stepFrames(*world, count, kFrame);
}

// With settle at 0 he is moved but no frame runs.
void LevelObjectsTest::heroTo(platform::Vec2 at, int settle) {
    heroEntity->setPosition(at);
    frames(settle);
}

platform::BoxCollider& LevelObjectsTest::heroBox() {
    return *heroEntity->getComponent<platform::BoxCollider>();
}

int LevelObjectsTest::oneShots(const platform::AudioSource& source) const {
    auto* audio = world->system<platform::AudioSystem>();
    return static_cast<int>(audio->mixer().oneShotCount(source.mixerSource()));
}

}  // namespace levelobjects
