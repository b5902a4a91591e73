/*
 * Each test gets its own world: setting up silences the log and builds a world with a manager and
 * a ground block, and tearing down destroys it and turns the echo back on. The hero is a separate
 * step, so `makeHero` has to run before `hero`, `body` or `clock` is used, and again after a
 * second `makeWorld`.
 */
#include "beat_fixture.h"

#include "game_world.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_system.h"

namespace beattest {

using platform::Vec2;

void BeatTest::SetUp() {
    platform::setLogEcho(false);
    platform::clearLog();
    makeWorld();
}

void BeatTest::makeWorld(std::shared_ptr<platform::Content> content, bool withInput) {
    // The old world is destroyed before its successor is built, so the two never exist together.
    world.reset();
    world = gametest::makeGameWorld(std::move(content), withInput);
    manager = gametest::addDormantManager(*world);
    manager->cosasRaras.assign(3, false);
    world->keepAcrossLoads(&manager->entity());
    // Centred at -0.5 and 1 high, the ground has its top at 0, where a hero 1 high at y 0.5
    // stands.
    addBlock({0, -0.5f}, {400, 1});
}

void BeatTest::makeHero(Vec2 at) {
    hero = gametest::addHero(*world, at);
    heroEntity = &hero->entity();
    body = heroEntity->getComponent<platform::Rigidbody2D>();
    hero->jump = {silentClip()};
    clock = heroEntity->addComponent<quimby::jumpClock>();
}

void BeatTest::TearDown() {
    world.reset();
    platform::setLogEcho(true);
}

platform::Entity* BeatTest::addBlock(Vec2 center, Vec2 size) {
    return gametest::addBlock(*world, center, size);
}

platform::Entity* BeatTest::addArea(Vec2 center, Vec2 size, const std::string& tag) {
    return gametest::addArea(*world, center, size, tag);
}

void BeatTest::frames(int count) {
    gametest::stepFrames(*world, count, kFrame);
}

// The 1e-9 slack absorbs rounding in the summed frame times, which could otherwise cost one frame
// too many. The game clock must be advancing, or the loop does not end.
void BeatTest::until(double t) {
    while (world->time().gameTime() < t - 1e-9) world->step(kFrame);
}

platform::ClipPtr BeatTest::silentClip() {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "silent";
    clip->samples.assign(441, 0.0f);
    return clip;
}

}  // namespace beattest
