/*
 * Assembles the worlds and entities that the fixtures share. A world comes first, since the other
 * helpers create their entities in it and hand back plain pointers that are good only while it
 * lives. The manager is reached through the static `Instancia`, so the last one added is the one
 * in use, whichever world it belongs to. Time moves only when `stepFrames` steps the world.
 */
#include "game_world.h"

#include <algorithm>

#include "core/gameMANAGEMENT.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/content.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "player/PlayerMovement.h"
#include "progression/progressSlots.h"

namespace gametest {

using platform::Vec2;

std::unique_ptr<platform::World> makeGameWorld(std::shared_ptr<platform::Content> content,
                                               bool withInput) {
    // Null means the repository's own content, found from the source folder and not from the
    // working directory.
    if (!content)
        content = std::make_shared<platform::Content>(std::string(QUIMBY_SOURCE_DIR) + "/content");
    auto world = std::make_unique<platform::World>(std::move(content));
    // The content's collision matrix, as the game installs it (the robot's shots never touch
    // the hero).
    platform::PhysicsSystem::install(*world);
    world->addSystem<platform::AudioSystem>();
    if (withInput) platform::InputSystem::install(*world);
    return world;
}

platform::Entity* addBlock(platform::World& world, Vec2 center, Vec2 size, bool oneWay) {
    platform::Entity* e = world.createEntity(oneWay ? "OneWay" : "Block");
    e->setPosition(center);
    auto* box = e->addComponent<platform::BoxCollider>();
    box->size = size;
    box->oneWay = oneWay;
    return e;
}

platform::Entity* addArea(platform::World& world, Vec2 center, Vec2 size, const std::string& tag) {
    platform::Entity* e = world.createEntity(tag);
    e->setTag(tag);
    e->setPosition(center);
    auto* box = e->addComponent<platform::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return e;
}

quimby::gameMANAGEMENT* addDormantManager(platform::World& world) {
    platform::Entity* entity = world.createEntity("GameManager");
    // Switched off before the component goes on, so the manager has no active moment in which to
    // wake.
    entity->setActive(false);
    auto* manager = entity->addComponent<quimby::gameMANAGEMENT>();
    // Set by hand, because a manager that never wakes cannot register itself.
    quimby::gameMANAGEMENT::Instancia = manager;
    return manager;
}

quimby::gameMANAGEMENT* addNewGameManager(platform::World& world) {
    namespace progress = quimby::progress;
    auto* manager = addDormantManager(world);
    // Every list gets its full length here, so code that indexes by level, totem or rare thing
    // finds an entry even though nothing has been won.
    manager->watermelon.assign(progress::kLevels, false);
    manager->medals.assign(progress::kLevels, false);
    manager->gems.assign(progress::kLevels, "nada");
    manager->gemsTime.assign(progress::kLevels, progress::kNoTime);
    manager->totems.assign(progress::kTotems, false);
    manager->cosasRaras.assign(progress::kRareThings, false);
    world.keepAcrossLoads(&manager->entity());
    return manager;
}

quimby::PlayerMovement* addHero(platform::World& world, Vec2 at) {
    platform::Entity* hero = world.createEntity("Player");
    hero->setTag("Player");
    // On his own layer, as the template puts him: the robot's shots (noPlayer) pass him by.
    const auto& layers = world.content().layerNames();
    // The layer number is the name's position in the content's list. With no "Player" layer in
    // that list, the hero keeps the layer he was created with.
    if (auto it = std::find(layers.begin(), layers.end(), "Player"); it != layers.end())
        hero->setLayer(static_cast<int>(it - layers.begin()));
    hero->setPosition(at);
    auto* body = hero->addComponent<platform::Rigidbody2D>();
    // Contacts can push the body about but cannot tip the box over.
    body->freezeRotation = true;
    body->gravityScale = 4;
    hero->addComponent<platform::BoxCollider>()->size = {0.8f, 1};
    hero->addComponent<platform::AudioSource>()->playOnAwake = false;
    auto* movement = hero->addComponent<quimby::PlayerMovement>();
    // Only layer 0 counts as ground for him; `addBlock` assigns no layer, so a block meant for
    // another layer must be given it afterwards.
    movement->groundLayer = platform::LayerMask::ofLayer(0);
    movement->velocidadCaida = -1;
    return movement;
}

void stepFrames(platform::World& world, int count, double frameTime) {
    for (int i = 0; i < count; ++i) world.step(frameTime);
}

}  // namespace gametest
