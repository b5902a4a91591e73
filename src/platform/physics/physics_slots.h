#pragma once
// The physics system's bookkeeping for each body and each collider (internal to the module).
#include <cstdint>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace platform {

class Collider;
class Entity;
struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    BodySlot* body = nullptr;  // nullptr while waiting for a new home
    std::vector<b2Fixture*> fixtures;
    std::vector<float> key;  // geometry and settings the fixtures were built from
    std::uint64_t serial = 0;
    std::size_t index = 0;  // position in the scene's list
    int layer = 0;
    bool trigger = false;
    bool oneWay = false;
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
    bool freezeRotation = false;
    bool simulated = true;
};

struct BodySlot {
    Entity* entity = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the static home of colliders without a body
    b2Body* body = nullptr;
    Transform2D written;    // the entity's pose as last synced with the body
    Transform2D stepStart;  // the pose the last step began from (drawing blends to `written`)
    AppliedBody applied;
    std::vector<ColliderSlot*> colliders;
    std::size_t index = 0;
    b2Vec2 frozenAt{0, 0};  // position before the step, for frozen axes
};

inline ColliderSlot* slotOf(const b2Fixture* fixture) {
    // Box2D 2.4 offers the user data through a non-const accessor only.
    return reinterpret_cast<ColliderSlot*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace platform
