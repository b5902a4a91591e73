/*
 * Passes a world's physics calls on to its PhysicsScene, which does the stepping, ray casts and
 * registration. A registered installer adds the system to a world with the layer settings found
 * there. Within the frame, fixedStep advances the scene and afterLateUpdate records the drawn
 * positions. The free raycast functions find the system of a world and turn a miss into an empty
 * optional.
 */
#include "platform/physics/physics_system.h"

#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/world.h"
#include "platform/physics/physics_scene.h"

namespace platform {

namespace {
// Nothing reads this variable: it exists so that its initialiser registers the installer during
// static initialisation.
[[maybe_unused]] const bool installed = registerSystemInstaller(
    "physics", frame_order::kPhysicsSystem,
    [](World& world, const RunSettings&) { PhysicsSystem::install(world); });
}  // namespace

PhysicsSystem::PhysicsSystem(LayerMatrix matrix, LayerMask raycastLayers)
    : scene_(std::make_unique<PhysicsScene>(matrix)), raycastLayers_(raycastLayers) {}

// Defaulted here and not in the header, where PhysicsScene is only declared: unique_ptr needs the
// complete type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::of(World& world) {
    return world.system<PhysicsSystem>();
}

PhysicsSystem& PhysicsSystem::install(World& world) {
    LayerMatrix matrix;
    if (world.hasContent())
        matrix = LayerMatrix::fromDocument(world.content().layersDocument(),
                                           LayerMask::layerNames(world));
    return world.addSystem<PhysicsSystem>(matrix, LayerMask::defaultRaycastLayers(world));
}

void PhysicsSystem::fixedStep(World&, double step) {
    scene_->step(static_cast<float>(step));
}

void PhysicsSystem::afterLateUpdate(World&) {
    scene_->recordDrawnPoses();
}

void PhysicsSystem::step(float dt) {
    scene_->step(dt);
    // fixedStep leaves this call out, so bodies stepped within the frame can still be drawn
    // blended.
    scene_->settlePoses();
}

RaycastHit PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return scene_->raycast(origin, direction, distance, mask);
}

const LayerMatrix& PhysicsSystem::layerMatrix() const {
    return scene_->matrix();
}

bool PhysicsSystem::isAwake(const Rigidbody2D& rigidbody) const {
    return scene_->isAwake(rigidbody);
}

bool PhysicsSystem::isSupported(const Rigidbody2D& rigidbody) const {
    return scene_->isSupported(rigidbody);
}

void PhysicsSystem::addRigidbody(Rigidbody2D& rigidbody) {
    scene_->addRigidbody(rigidbody);
}
void PhysicsSystem::removeRigidbody(Rigidbody2D& rigidbody) {
    scene_->removeRigidbody(rigidbody);
}
void PhysicsSystem::addCollider(Collider& collider) {
    scene_->addCollider(collider);
}
void PhysicsSystem::removeCollider(Collider& collider) {
    scene_->removeCollider(collider);
}

std::optional<RaycastHit> raycast(World& world, Vec2 origin, Vec2 direction, float distance,
                                  LayerMask mask) {
    PhysicsSystem* system = PhysicsSystem::of(world);
    // A world without physics gives the same empty result as a ray that hits nothing.
    if (!system) return std::nullopt;
    RaycastHit hit = system->raycast(origin, direction, distance, mask);
    if (!hit) return std::nullopt;
    return hit;
}

std::optional<RaycastHit> raycast(World& world, Vec2 origin, Vec2 direction, float distance) {
    PhysicsSystem* system = PhysicsSystem::of(world);
    if (!system) return std::nullopt;
    return raycast(world, origin, direction, distance, system->raycastLayers());
}

}  // namespace platform
