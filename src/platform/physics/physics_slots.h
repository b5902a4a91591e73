#pragma once
// The physics system's bookkeeping for each body and each collider (internal to the module).
// The fields read before every step for every collider and body come first in their slots.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform {

class Component;
class Entity;
struct BodySlot;
struct ContactPair;

// The numbers a collider's shapes were built from (Collider::shapeKey). The usual shapes' keys
// are short and stay inline, so that checking them reads no other memory.
class ShapeKey {
  public:
    std::span<const float> view() const {
        return size_ <= kInline ? std::span<const float>(inline_.data(), size_)
                                : std::span<const float>(heap_);
    }
    void assign(std::span<const float> values) {
        size_ = static_cast<std::uint32_t>(values.size());
        if (size_ <= kInline) {
            std::copy(values.begin(), values.end(), inline_.begin());
            heap_.clear();
        } else {
            heap_.assign(values.begin(), values.end());
        }
    }

  private:
    static constexpr std::size_t kInline = 10;
    std::uint32_t size_ = 0;
    std::array<float, kInline> inline_{};
    std::vector<float> heap_;  // longer keys (polygons, tile maps)
};

// Where a collider's entity sits in its body's frame: body-local point = pos + R(rot)(scale p).
struct RelativePose {
    Vec2 position;
    float rotation = 0;  // radians
    Vec2 scale{1, 1};

    bool operator==(const RelativePose&) const = default;
};

// What the components on a collider's side of a contact were when its stay listeners were
// last counted: they are counted again when any of this changes.
struct ListenerSignature {
    const Entity* bodyEntity = nullptr;
    std::size_t ownCount = 0;
    const Component* ownLast = nullptr;
    std::size_t bodyCount = 0;
    const Component* bodyLast = nullptr;

    bool operator==(const ListenerSignature&) const = default;
};

// Stay hooks some component on a collider's side handles (its entity and its body's entity).
enum StayListeners : std::uint8_t { kHearsTriggerStay = 1, kHearsCollisionStay = 2 };

// Aligned so that what is read before every step takes the fewest cache lines.
struct alignas(64) ColliderSlot {
    // Read before every step.
    Collider* collider = nullptr;
    Entity* entity = nullptr;  // the collider's
    BodySlot* body = nullptr;  // nullptr while waiting for a new home
    // The entity of the Rigidbody2D it belongs to when that is another entity (a child
    // collider), whose components hear its contacts too.
    Entity* bodyEntity = nullptr;
    Collider::ShapeKeyCheck sameShape = nullptr;  // the collider's Collider::shapeKeyCheck()
    int layer = 0;
    bool built = false;        // the fixtures follow `key` and `pose` (false: build them again)
    bool ownHome = false;      // its body is the static home made for its entity
    bool onOwnEntity = false;  // its body is its own entity's (a home or a Rigidbody2D)
    bool trigger = false;
    bool oneWay = false;
    int entered = 0;         // touching pairs whose enter was delivered and leave not yet
    std::uint8_t hears = 0;  // StayListeners, counted while `entered` > 0
    bool pending = false;    // in the scene's list of colliders waiting for a home
    ShapeKey key;
    RelativePose pose;  // the entity in its body's frame, as the fixtures were built

    ListenerSignature listeners;
    std::vector<b2Fixture*> fixtures;
    std::vector<ContactPair*> pairs;  // the pairs this collider is in (ContactTracker)
    std::uint64_t serial = 0;
    std::size_t index = 0;        // position in the scene's list
    std::string reportedProblem;  // logged once until it changes
};

// What was last pushed to a Box2D body, to see what game code changed since.
struct AppliedBody {
    BodyType type = BodyType::Dynamic;
    Vec2 velocity;
    float angularVelocity = 0;
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezeRotation = false;
    bool simulated = true;
};

// A body's own fields, bodyType to simulated, as bytes (declared together in Rigidbody2D).
constexpr std::size_t kBodyFieldBytes = 36;
inline const std::byte* bodyFieldBytes(const Rigidbody2D& rb) {
    return reinterpret_cast<const std::byte*>(&rb.bodyType);
}

// Aligned so that what is read before every step takes the fewest cache lines.
struct alignas(64) BodySlot {
    Entity* entity = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the static home of colliders without a body
    b2Body* body = nullptr;
    Transform2D written;  // the entity's pose as last synced with the body
    AppliedBody applied;
    // The body's fields as bytes when they last matched `applied`; while they still do, the
    // fields are unchanged and need no comparison one by one. Not trusted while some value
    // is not a number (never equal to itself, so always pushed again).
    std::array<std::byte, kBodyFieldBytes> fieldBytes{};
    bool fieldBytesExact = false;
    bool awakeBefore = false;  // awake when the step began (it may fall asleep during it)
    bool moved = false;        // in the scene's list of bodies the last step moved
    // Since the last step its entity (or one above it) was written, or a force added.
    bool changed = false;
    bool underParent = false;  // its entity has a parent (followed through its changes)
    Transform2D stepStart;     // the pose the last step began from (drawing blends to `written`)
    b2Vec2 frozenAt{0, 0};     // position before the step, for frozen axes
    std::vector<ColliderSlot*> colliders;
    std::size_t index = 0;       // position in the scene's list of all bodies
    std::size_t rigidIndex = 0;  // position in its list of rigidbodies
};

// A fixture's user data is its collider's slot, with the lowest bit set for a one-way
// platform: Box2D asks about every touching contact before every step, and most need no
// more than that bit (slots are aligned, so the bit is free).
constexpr std::uintptr_t kOneWayBit = 1;

inline std::uintptr_t fixtureData(const ColliderSlot& slot, bool oneWay) {
    return reinterpret_cast<std::uintptr_t>(&slot) | (oneWay ? kOneWayBit : 0);
}
inline std::uintptr_t fixtureData(const b2Fixture* fixture) {
    // Box2D 2.4 offers the user data through a non-const accessor only.
    return const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
}
inline ColliderSlot* slotOf(const b2Fixture* fixture) {
    return reinterpret_cast<ColliderSlot*>(fixtureData(fixture) & ~kOneWayBit);
}
inline bool isOneWay(const b2Fixture* fixture) {
    return (fixtureData(fixture) & kOneWayBit) != 0;
}

}  // namespace platform
