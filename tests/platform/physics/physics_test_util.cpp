/*
 * Builds small physics scenes and records what their entities are told. box() gives each entity a
 * collider and a Recorder, and mover() builds on it by adjusting the body. steps() then advances
 * the world, during which the Recorders turn notifications into lines of text that the tests
 * compare. The accessors at the end reach the components that box() added.
 */
#include "physics_test_util.h"

#include <algorithm>

namespace physics_test {

int Recorder::count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

std::vector<std::string> Recorder::changes() const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.find(" stay ") == std::string::npos) out.push_back(e);
    return out;
}

void Recorder::add(const std::string& what, platform::Collider& other) {
    events.push_back(what + " " + other.entity().name());
}

void Recorder::add(const std::string& what, const platform::Collision& contact) {
    lastCollision = contact;
    // A collision may carry no other entity; it is then recorded as "?".
    events.push_back(what + " " + (contact.otherEntity ? contact.otherEntity->name() : "?"));
}

PhysicsWorld::PhysicsWorld(std::shared_ptr<platform::Content> content)
    : world(std::move(content)), physics(platform::PhysicsSystem::install(world)) {}

platform::Entity* PhysicsWorld::box(const std::string& name, Vec2 position, Vec2 size,
                                    std::optional<BodyType> body, bool trigger) {
    platform::Entity* e = world.createEntity(name);
    e->setPosition(position);
    // Without a body the collider is static.
    if (body) e->addComponent<platform::Rigidbody2D>()->bodyType = *body;
    auto* collider = e->addComponent<platform::BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    e->addComponent<Recorder>();
    return e;
}

platform::Entity* PhysicsWorld::mover(const std::string& name, Vec2 position, Vec2 size,
                                      Vec2 velocity) {
    platform::Entity* e = box(name, position, size, BodyType::Dynamic);
    bodyOf(e).gravityScale = 0;
    bodyOf(e).velocity = velocity;
    bodyOf(e).freezeRotation = true;
    return e;
}

void PhysicsWorld::steps(int count) {
    for (int i = 0; i < count; ++i) world.step(platform::Time::kFixedStep);
}

// This and the two accessors below dereference the result unchecked, so the entity must have the
// component.
platform::Rigidbody2D& bodyOf(platform::Entity* e) {
    return *e->getComponent<platform::Rigidbody2D>();
}
platform::BoxCollider& colliderOf(platform::Entity* e) {
    return *e->getComponent<platform::BoxCollider>();
}
Recorder& recorderOf(platform::Entity* e) {
    return *e->getComponent<Recorder>();
}

}  // namespace physics_test
