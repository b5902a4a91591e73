#pragma once
// Base of every shape that takes part in the simulation. The fields are plain and may be
// written at any time: the physics system picks changes up before its next step. A collider
// belongs to the nearest Rigidbody2D on its entity or above it; without one it is static.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/physics/bounds.h"

namespace platform {

class Rigidbody2D;
struct ColliderSlot;

// One convex piece of a collider in its entity's local space (before the entity's scale).
struct LocalShape {
    enum class Kind { Polygon, Circle };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon corners, counter-clockwise, at most 8
    Vec2 center;               // circle
    float radius = 0;
};

class Collider : public Component {
  public:
    Vec2 offset;             // local offset of the shape
    bool isTrigger = false;  // overlaps are reported, nothing is pushed
    bool oneWay = false;     // solid only for what lands on it from above
    float friction = 0;      // platformer default: nothing sticks to walls
    float bounciness = 0;

    // World-space box around the shape as configured now (not yet stepped changes included).
    virtual Bounds bounds() const;
    // The Rigidbody2D this collider moves with (nullptr for static colliders).
    Rigidbody2D* attachedRigidbody() const;
    // One-way as the simulation sees it (a tile map takes it from its layer).
    virtual bool isOneWay() const { return oneWay; }
    // False for shapes that only describe an area for others (camera bounds).
    virtual bool takesPartInSimulation() const { return true; }
    // The entity's tag, as contact handlers test it.
    const std::string& tag() const;

    // The convex pieces of the shape, in local space (offset applied, scale not).
    virtual void localShapes(std::vector<LocalShape>& out) const = 0;
    // Numbers that change whenever the shape does; the system rebuilds it when they differ.
    virtual void geometryKey(std::vector<float>& key) const = 0;
    // Why the configured shape cannot be built ("" when it can); logged by the system.
    virtual std::string shapeProblem() const { return ""; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsScene;
    ColliderSlot* slot_ = nullptr;
};

// Registers the fields every collider shares; each concrete collider calls it.
template <class T>
void describeColliderFields(TypeBuilder<T>& t) {
    QUIMBY_FIELDS(t, offset, isTrigger, oneWay, friction, bounciness);
}

}  // namespace platform
