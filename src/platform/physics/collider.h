#pragma once
// Base of every shape that takes part in the simulation. The settings may be written at any
// time (whole values, see ColliderSetting): the physics system picks changes up before its
// next step or query. A collider belongs to the nearest Rigidbody2D on its entity or above
// it; without one it is static.
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/math.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_setting.h"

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
    ColliderSetting<Vec2> offset;             // local offset of the shape
    ColliderSetting<bool> isTrigger = false;  // overlaps are reported, nothing is pushed
    ColliderSetting<bool> oneWay = false;     // solid only for what lands on it from above
    ColliderSetting<float> friction = 0.0f;   // platformer default: nothing sticks to walls
    ColliderSetting<float> bounciness = 0.0f;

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
    // Numbers that change whenever the shape does.
    virtual void geometryKey(std::vector<float>& key) const = 0;
    // Everything the simulation builds the shapes from: whether the collider takes part, the
    // shared settings, then geometryKey. The system rebuilds the shapes when it changes.
    void shapeKey(std::vector<float>& key) const;
    // Whether shapeKey would write `key` again (the default builds a key and compares). The
    // system asks for every collider before every step, so the usual shapes answer from their
    // fields, through a check it looks up once (shapeKeyCheck) rather than a virtual call.
    virtual bool sameShapeKey(std::span<const float> key) const;
    using ShapeKeyCheck = bool (*)(const Collider&, std::span<const float>);
    // The check for this type: calls sameShapeKey. A type overriding sameShapeKey overrides
    // this too, returning sameShapeKeyOf<Type>.
    virtual ShapeKeyCheck shapeKeyCheck() const;
    // Why the configured shape cannot be built ("" when it can); logged by the system.
    virtual std::string shapeProblem() const { return ""; }

    void onEnable() override;
    void onDisable() override;

  protected:
    // How many numbers of the key come before geometryKey's.
    static constexpr std::size_t kSettingsKeySize = 5;
    // The first numbers of the key, for a collider that takes part and whose isOneWay() is
    // its oneWay field.
    bool sameSettings(std::span<const float> key) const {
        return key.size() >= kSettingsKeySize && key[0] == 1 &&
               key[1] == (isTrigger ? 1.0f : 0.0f) && key[2] == (oneWay ? 1.0f : 0.0f) &&
               key[3] == friction && key[4] == bounciness;
    }

  private:
    friend class PhysicsScene;
    ColliderSlot* slot_ = nullptr;
};

// The shape key check of a collider type whose sameShapeKey needs no virtual call.
template <class T>
bool sameShapeKeyOf(const Collider& collider, std::span<const float> key) {
    return static_cast<const T&>(collider).T::sameShapeKey(key);
}

}  // namespace platform
