#pragma once
// The world's 2D physics: Box2D stepped in every fixed step (0.02 s) with gravity (0, -9.81),
// bodies and colliders kept in step with their components, and the trigger and collision
// notifications sent to the components of both entities after each step. See docs/physics.md.
#include <memory>

#include "platform/core/world_system.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/raycast.h"

namespace platform {

class Collider;
class PhysicsScene;
class Rigidbody2D;
class World;

class PhysicsSystem final : public WorldSystem {
  public:
    // `raycastLayers`: what a ray cast without a mask sees.
    explicit PhysicsSystem(LayerMatrix matrix = {},
                           LayerMask raycastLayers = LayerMask::everything());
    ~PhysicsSystem() override;

    // The system of a world, or nullptr when it has none.
    static PhysicsSystem* of(World& world);
    // Adds a system with the collision matrix of the world's content/layers.json; ray casts
    // without a mask skip its "Ignore Raycast" layer.
    static PhysicsSystem& install(World& world);

    void fixedStep(World& world, double step) override;
    // Notes where each body is drawn this frame, before the cameras follow them.
    void afterLateUpdate(World& world) override;
    // One step outside the world's frame (tests, benchmarks); the bodies are then drawn
    // where that step left them.
    void step(float dt = 0.02f);

    // The nearest solid collider on the ray (triggers are never hit); hit() is false when
    // nothing is within `distance`.
    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance) {
        return raycast(origin, direction, distance, raycastLayers_);
    }
    LayerMask raycastLayers() const { return raycastLayers_; }

    const LayerMatrix& layerMatrix() const;
    bool isAwake(const Rigidbody2D& rigidbody) const;
    bool isSupported(const Rigidbody2D& rigidbody) const;
    PhysicsScene& scene() { return *scene_; }

    // Registration, called by the components' enable and disable hooks.
    void addRigidbody(Rigidbody2D& rigidbody);
    void removeRigidbody(Rigidbody2D& rigidbody);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);

  private:
    std::unique_ptr<PhysicsScene> scene_;
    LayerMask raycastLayers_;
};

}  // namespace platform
