#pragma once
// A world with physics and helpers to build small scenes of boxes for the physics tests.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace physics_test {

using platform::BodyType;
using platform::Vec2;

// Writes every notification its entity receives as "trigger enter Other" and so on.
class Recorder : public platform::Component {
  public:
    std::vector<std::string> events;
    platform::Collision lastCollision;

    void onTriggerEnter(platform::Collider& o) override { add("trigger enter", o); }
    void onTriggerStay(platform::Collider& o) override { add("trigger stay", o); }
    void onTriggerExit(platform::Collider& o) override { add("trigger exit", o); }
    void onCollisionEnter(const platform::Collision& c) override { add("collision enter", c); }
    void onCollisionStay(const platform::Collision& c) override { add("collision stay", c); }
    void onCollisionExit(const platform::Collision& c) override { add("collision exit", c); }

    int count(const std::string& event) const;
    // The events without the stays, in order.
    std::vector<std::string> changes() const;

  private:
    void add(const std::string& what, platform::Collider& other);
    void add(const std::string& what, const platform::Collision& contact);
};

struct PhysicsWorld {
    platform::World world;
    platform::PhysicsSystem& physics;

    // Without content the world has the default layer alone; with content, its layers.json.
    explicit PhysicsWorld(std::shared_ptr<platform::Content> content = nullptr);
    // A box collider (and a body when `body` is given) on a new entity.
    platform::Entity* box(const std::string& name, Vec2 position, Vec2 size,
                          std::optional<BodyType> body = std::nullopt, bool trigger = false);
    // A dynamic box that ignores gravity and moves at `velocity`.
    platform::Entity* mover(const std::string& name, Vec2 position, Vec2 size, Vec2 velocity);
    void steps(int count);
};

platform::Rigidbody2D& bodyOf(platform::Entity* entity);
platform::BoxCollider& colliderOf(platform::Entity* entity);
Recorder& recorderOf(platform::Entity* entity);

}  // namespace physics_test
