/*
 * Builds a small game world for each test and moves it on in fixed steps. SetUp makes the world
 * with physics, audio, input, an inactive manager and a floor; the test then adds a hero, blocks
 * and areas and runs frames. The entities and components belong to the world, so the pointers kept
 * in the fixture are good only until the next makeWorld or TearDown, and makeHero must be called
 * again after either.
 */
#include "beat_fixture.h"

#include <fstream>
#include <random>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_system.h"

namespace beattest {

using platform::Vec2;
namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device seed;
    // The random number keeps test processes running side by side out of each other's folders.
    path = fs::temp_directory_path() / ("quimby-beat-" + std::to_string(seed()));
    fs::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which matters in a destructor.
    fs::remove_all(path, ec);
}

void TempFolder::write(const std::string& relative, const std::string& text) const {
    fs::create_directories((path / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text can be read back on
    // return.
    std::ofstream(path / relative) << text;
}

void BeatTest::SetUp() {
    platform::setLogEcho(false);
    platform::clearLog();
    makeWorld();
}

void BeatTest::makeWorld(std::shared_ptr<platform::Content> content) {
    if (!content)
        content = std::make_shared<platform::Content>(std::string(QUIMBY_SOURCE_DIR) + "/content");
    // Assignment alone would build the new world while the old one was still alive.
    world.reset();
    world = std::make_unique<platform::World>(std::move(content));
    world->addSystem<platform::PhysicsSystem>();
    world->addSystem<platform::AudioSystem>();
    platform::InputSystem::of(*world);

    platform::Entity* managerEntity = world->createEntity("GameManager");
    managerEntity->setActive(false);
    manager = managerEntity->addComponent<quimby::gameMANAGEMENT>();
    manager->cosasRaras.assign(3, false);
    // A static pointer, so it has to be aimed at the manager of each new world.
    quimby::gameMANAGEMENT::Instancia = manager;
    world->keepAcrossLoads(managerEntity);
    // The floor's top is at y = 0 and it runs from x = -200 to 200; a hero 1 unit tall stands on
    // it at y = 0.5.
    addBlock({0, -0.5f}, {400, 1});
}

void BeatTest::makeHero(Vec2 at) {
    heroEntity = world->createEntity("Player");
    heroEntity->setTag("Player");
    heroEntity->setPosition(at);
    body = heroEntity->addComponent<platform::Rigidbody2D>();
    body->freezeRotation = true;
    body->gravityScale = 4;
    heroEntity->addComponent<platform::BoxCollider>()->size = {0.8f, 1};
    heroEntity->addComponent<platform::AudioSource>()->playOnAwake = false;
    hero = heroEntity->addComponent<quimby::PlayerMovement>();
    hero->groundLayer = platform::LayerMask::ofLayer(0);
    hero->jump = {silentClip()};
    hero->velocidadCaida = -1;
    clock = heroEntity->addComponent<quimby::jumpClock>();
}

void BeatTest::TearDown() {
    world.reset();
    platform::setLogEcho(true);
}

platform::Entity* BeatTest::addBlock(Vec2 center, Vec2 size) {
    platform::Entity* e = world->createEntity("Block");
    e->setPosition(center);
    e->addComponent<platform::BoxCollider>()->size = size;
    return e;
}

platform::Entity* BeatTest::addArea(Vec2 center, Vec2 size, const std::string& tag) {
    platform::Entity* e = world->createEntity(tag);
    e->setTag(tag);
    e->setPosition(center);
    auto* box = e->addComponent<platform::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return e;
}

void BeatTest::frames(int count) {
    for (int i = 0; i < count; ++i) world->step(kFrame);
}

// Stops at the first frame at or after `t`, and does nothing if that time has passed. The small
// margin absorbs rounding in the summed steps, which could otherwise cost an extra frame.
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
