#pragma once
// The Box2D world and the bookkeeping between it and the components: which body each collider
// lives on, which fixtures it was built into, and the two-way sync of poses, velocities and
// settings around each step (internal to the module; game code uses PhysicsSystem).
//
// Before each step only what may have changed is looked at: the entities whose transform,
// layer or components were written (their world queues them, Entity::watchChanges) with
// everything below them, every collider when a collider setting was written (a counter,
// ColliderSetting), and each body's own fields (plain values, compared with what was last
// pushed). After the step only the bodies that were awake are read back.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/entity.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_slots.h"
#include "platform/physics/raycast.h"

namespace platform {

class Collider;
class Entity;
class Rigidbody2D;
class World;

class PhysicsScene {
  public:
    explicit PhysicsScene(LayerMatrix matrix);
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;
    ~PhysicsScene();

    void addRigidbody(Rigidbody2D& rigidbody);
    void removeRigidbody(Rigidbody2D& rigidbody);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);

    // One step: settings and poses in, Box2D, poses and velocities out, notifications.
    void step(float dt);
    // Puts colliders on their bodies and rebuilds changed shapes (before steps and queries).
    void prepare();

    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    bool isAwake(const Rigidbody2D& rigidbody) const;
    bool isSupported(const Rigidbody2D& rigidbody) const;
    // Bodies stepped outside the world's frame are drawn where they are, with no blending
    // (also done for the bodies of the last step before the next one begins).
    void settlePoses();
    // Writes each body's drawn position into its `drawnPosition` (for traces and watches).
    void recordDrawnPoses();

    b2World& box2d() { return world_; }
    const ContactTracker& tracker() const { return tracker_; }
    const LayerMatrix& matrix() const { return matrix_; }
    const std::vector<std::unique_ptr<ColliderSlot>>& colliders() const { return colliders_; }

  private:
    // What of the simulation an entity carries, to find it from a changed entity.
    struct EntityLinks {
        BodySlot* rigidbody = nullptr;
        std::vector<ColliderSlot*> colliders;
    };

    void watch(Entity& entity);
    EntityLinks* linksOf(const Entity& entity);
    void dropLinksIfEmpty(const Entity& entity);
    // Calls visit(links) for every entity carrying bodies or colliders in the subtrees of
    // the changed entities.
    template <class Visit>
    void forEachChanged(const std::vector<Entity*>& changed, Visit&& visit);
    // Brings the colliders up to date with their settings and poses (the part ray casts need).
    void refreshColliders(const std::vector<Entity*>& changed);
    void syncCollider(ColliderSlot& slot);
    bool sameFieldsAsApplied(BodySlot& slot) const;
    bool sameFieldValues(const BodySlot& slot) const;
    void noteFieldBytes(BodySlot& slot) const;
    BodySlot& homeFor(Collider& collider);
    BodySlot* bodyHomeOf(const Collider& collider) const;
    void placeColliders();
    void waitForHome(ColliderSlot& slot);
    void moveTo(ColliderSlot& slot, BodySlot* home);
    void dropHomeIfEmpty(BodySlot& home);
    void destroyFixtures(ColliderSlot& slot);
    void wakeAround(b2Body& body);
    void buildFixtures(ColliderSlot& slot);
    void refreshCollider(ColliderSlot& slot);
    RelativePose keyPose(const ColliderSlot& slot) const;
    bool samePose(const ColliderSlot& slot) const;
    void applyMass(BodySlot& slot);
    bool samePoseAsWritten(const BodySlot& slot) const;
    void pushBody(BodySlot& slot, bool force);
    void pullBody(BodySlot& slot);
    void markMoved(BodySlot& slot);
    void settleChild(BodySlot& slot);
    void freeBody(BodySlot& slot);

    LayerMatrix matrix_;
    ContactTracker tracker_;
    b2World world_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;  // rigidbodies and static homes
    std::vector<BodySlot*> rigidbodies_;
    std::unordered_map<const Entity*, BodySlot*> homes_;
    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<ColliderSlot*> waiting_;  // colliders without a home yet
    std::vector<ColliderSlot*> placed_;   // colliders given a home since the last step
    std::unordered_map<const Entity*, EntityLinks> links_;
    World* gameWorld_ = nullptr;     // the world of the bodies and colliders (its change list)
    std::vector<Entity*> changed_;   // scratch: entities changed since the last step
    std::vector<Entity*> visiting_;  // scratch: the subtrees being walked
    std::uint64_t seenSettingWrites_ = ~std::uint64_t{0};
    std::vector<BodySlot*> moved_;        // bodies the last step moved (drawn blending)
    std::vector<BodySlot*> childBodies_;  // scratch: bodies under a parent entity
    std::vector<float> scratchKey_;
    std::vector<LocalShape> scratchShapes_;
    std::uint64_t serial_ = 0;
    bool homesDirty_ = false;
};

template <class Visit>
void PhysicsScene::forEachChanged(const std::vector<Entity*>& changed, Visit&& visit) {
    if (links_.empty()) return;
    for (Entity* root : changed) {
        visiting_.assign(1, root);
        while (!visiting_.empty()) {
            Entity* e = visiting_.back();
            visiting_.pop_back();
            if (EntityLinks* links = linksOf(*e)) visit(*links);
            visiting_.insert(visiting_.end(), e->children().begin(), e->children().end());
        }
    }
}

}  // namespace platform
