#pragma once
// What a collision notification tells a component: seen from its own collider ("self"), with
// normals pointing from the other collider towards this one (a ceiling above the hero gives
// a normal pointing down).
#include <span>

#include "platform/core/math.h"

namespace platform {

class Collider;
class Entity;
class Rigidbody2D;

struct ContactPoint {
    Vec2 point;        // world space
    Vec2 normal;       // unit, from the other collider towards this one
    float separation;  // negative while the shapes overlap
};

struct Collision {
    // Box2D makes at most two points per shape pair; a collider made of several shapes (a
    // tile map) may touch with more.
    static constexpr int kMaxContacts = 8;

    Collider* self = nullptr;               // the collider of the component being told
    Collider* other = nullptr;              // the collider it touches
    Entity* otherEntity = nullptr;          // the other collider's entity
    Rigidbody2D* otherRigidbody = nullptr;  // the body the other collider belongs to, if any
    Vec2 normal;                            // the first contact's normal (zero when leaving)
    Vec2 relativeVelocity;                  // velocity of the other body minus that of this one
    bool otherIsOneWay = false;             // the other collider is a one-way platform
    ContactPoint contactPoints[kMaxContacts]{};
    int contactCount = 0;  // no points when leaving

    std::span<const ContactPoint> contacts() const {
        return {contactPoints, static_cast<std::size_t>(contactCount)};
    }
};

}  // namespace platform
