#pragma once
// Turns Box2D's contacts into enter, stay and leave notifications per pair of colliders.
// Box2D's callbacks only record; notifications are queued and delivered after the step (or
// at once when a collider leaves the simulation), so a component may change or destroy
// anything while it is being told.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/ref.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_slots.h"

namespace platform {

class ContactTracker : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactTracker(const LayerMatrix& matrix) : matrix_(matrix) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The length of the coming step (one-way platforms allow for what a fall covers in it).
    void setStep(float dt) { step_ = dt; }
    // Queues the notifications of one step from the contacts touching now.
    void afterStep();
    // Queues leave notifications for everything the collider touched; call once its fixtures
    // are gone, before its slot is freed.
    void colliderRemoved(const ColliderSlot& slot);
    // Delivers what is queued. Calls made while delivering only queue, so the order holds.
    void flush();

    std::size_t pairCount() const { return pairs_.size(); }
    // Pairs whose enter has been delivered and whose leave has not.
    std::size_t touchingPairCount() const;

  private:
    struct Key {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool trigger = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ (k.b << 1) ^
                                              (k.trigger ? 1u : 0u));
        }
    };
    struct Pair {
        Key key;
        const ColliderSlot* a = nullptr;  // the slot with the lower serial
        const ColliderSlot* b = nullptr;
        std::vector<b2Contact*> contacts;
        bool entered = false;  // enter delivered, leave not yet
        bool removed = false;  // waits to be dropped at the end of delivery
    };
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    // Contact points are read when the event is delivered, from the pair's live contacts.
    // Components are only freed at the end of a frame, never during delivery, so the raw
    // pointers stay valid and alive() tells whether they were destroyed meanwhile.
    struct Event {
        Kind kind = Kind::Enter;
        bool trigger = false;
        bool removal = false;  // a collider left the simulation
        bool aOneWay = false;
        bool bOneWay = false;
        Pair* pair = nullptr;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Rigidbody2D* bodyA = nullptr;  // the bodies the colliders belong to, if any
        Rigidbody2D* bodyB = nullptr;
    };

    Pair* find(b2Contact* contact, bool create);
    bool touching(const Pair& pair) const;
    void queue(Kind kind, Pair& pair, bool removal);
    // The contacts of the pair as seen from its collider a.
    void fillContacts(const Pair& pair, Collision& fromA) const;
    void deliver(const Event& event);
    void deliverSide(const Event& event, const Collision& collision, bool sideA);
    static void describeOther(Collision& c, Collider* self, Collider* other, Rigidbody2D* otherBody,
                              bool otherOneWay);
    void compact();

    const LayerMatrix& matrix_;
    std::vector<std::unique_ptr<Pair>> pairs_;  // in creation order, for a stable delivery order
    std::unordered_map<Key, Pair*, KeyHash> byKey_;
    std::vector<Event> queue_;
    bool flushing_ = false;
    bool anyRemoved_ = false;  // pairs wait to be dropped
    Collision scratch_;
    float step_ = 0.02f;
};

}  // namespace platform
