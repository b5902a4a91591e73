#pragma once
// Turns Box2D's contacts into enter, stay and leave notifications per pair of colliders.
// Box2D's callbacks only record; notifications are queued and delivered after the step (or
// at once when a collider leaves the simulation), so a component may change or destroy
// anything while it is being told.
//
// The work of a step follows what changed, not how much touches: a pair is looked at after a
// step when Box2D began or ended one of its contacts (or a one-way platform judged it), and
// while it touches only if a component on either side handles its kind of stay.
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

// Two colliders with at least one touching contact between their shapes, or that touched
// until this step.
struct ContactPair {
    struct Key {
        std::uint64_t a = 0;  // the colliders' serials, lower first
        std::uint64_t b = 0;
        bool trigger = false;
        bool operator==(const Key&) const = default;
    };

    Key key;
    std::uint64_t serial = 0;   // creation order: a step's notifications go out in this order
    ColliderSlot* a = nullptr;  // the slot with the lower serial
    ColliderSlot* b = nullptr;
    std::vector<b2Contact*> contacts;  // the contacts Box2D reports touching
    std::uint32_t place[2] = {0, 0};   // index in a->pairs and b->pairs
    std::size_t index = 0;             // in the tracker's list
    bool entered = false;              // enter delivered, leave not yet
    bool enterQueued = false;          // enter queued, not yet delivered
    std::int8_t gone = -1;             // the side (0 a, 1 b) that left with its enter queued
    bool removed = false;              // dropped; freed once nothing refers to it
    bool changed = false;              // in the list of pairs to look at after the step
    bool staying = false;              // touching with a stay listener: looked at every step
    bool listed = false;               // in the list of staying pairs (or about to be)
};

class ContactTracker : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactTracker(const LayerMatrix& matrix) : matrix_(matrix) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The length of the coming step (one-way platforms allow for what a fall covers in it).
    void setStep(float dt) { step_ = dt; }
    // Queues the notifications of one step from the pairs that changed and those with stay
    // listeners.
    void afterStep();
    // Queues leave notifications for everything the collider touched; call once its fixtures
    // are gone, before its slot is freed.
    void colliderRemoved(ColliderSlot& slot);
    // Counts the stay listeners on the collider's sides again if its components (or its
    // body) changed. The scene calls it before each step for every collider that touches.
    void refreshListeners(ColliderSlot& slot) {
        if (slot.entered > 0 && signatureOf(slot) != slot.listeners) recountListeners(slot);
    }
    // Delivers what is queued. Calls made while delivering only queue, so the order holds.
    void flush();

    std::size_t pairCount() const { return pairs_.size(); }
    // Pairs whose enter has been delivered and whose leave has not.
    std::size_t touchingPairCount() const;

  private:
    using Key = ContactPair::Key;
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ (k.b << 1) ^
                                              (k.trigger ? 1u : 0u));
        }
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
        bool toA = true;  // side a is told (a stay goes only to the sides that listen)
        bool toB = true;
        ContactPair* pair = nullptr;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Rigidbody2D* bodyA = nullptr;  // the bodies the colliders belong to, if any
        Rigidbody2D* bodyB = nullptr;
    };

    ContactPair* find(b2Contact* contact, bool create);
    void markChanged(ContactPair& pair);
    void look(ContactPair& pair);
    bool touching(const ContactPair& pair) const;
    static std::uint8_t stayKind(const ContactPair& pair) {
        return pair.key.trigger ? kHearsTriggerStay : kHearsCollisionStay;
    }
    bool listens(const ContactPair& pair) const {
        return ((pair.a->hears | pair.b->hears) & stayKind(pair)) != 0;
    }
    void startTouching(ContactPair& pair);
    void stopTouching(ContactPair& pair);
    void updateStaying(ContactPair& pair);
    void drop(ContactPair& pair);
    void detach(ContactPair& pair, int side);
    static ListenerSignature signatureOf(const ColliderSlot& slot);
    void recountListeners(ColliderSlot& slot);
    void queue(Kind kind, ContactPair& pair, bool removal);
    // The contacts of the pair as seen from its collider a.
    void fillContacts(const ContactPair& pair, Collision& fromA) const;
    void deliver(const Event& event);
    void deliverSide(const Event& event, const Collision& collision, bool sideA, bool late);
    static void describeOther(Collision& c, Collider* self, Collider* other, Rigidbody2D* otherBody,
                              bool otherOneWay);
    // Brings the list of staying pairs up to date and frees dropped pairs, when not delivering.
    void compact();

    const LayerMatrix& matrix_;
    std::vector<std::unique_ptr<ContactPair>> pairs_;       // every live or dropped pair, any order
    std::unordered_map<Key, ContactPair*, KeyHash> byKey_;  // live pairs
    std::vector<ContactPair*> changed_;                     // pairs to look at after the step
    std::vector<ContactPair*> staying_;  // by serial; entries no longer staying go at compact()
    std::vector<ContactPair*> newlyStaying_;
    std::vector<ContactPair*> dropped_;  // freed at compact()
    std::vector<ContactPair*> looking_;  // scratch: the changed pairs of a step, by serial
    std::vector<ContactPair*> merged_;   // scratch
    std::vector<Event> queue_;
    std::uint64_t serial_ = 0;
    bool flushing_ = false;
    Collision scratch_;
    float step_ = 0.02f;
};

}  // namespace platform
