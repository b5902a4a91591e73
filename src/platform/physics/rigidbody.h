#pragma once
// A physics body that moves its entity. The fields are plain and may be written at any time:
// the physics system applies changes before its next step and writes the body's pose and
// velocity back after it, so reading `velocity` gives the simulated value.
//
// Steps come 50 times a second, frames at the screen's own rate, so a moving body is drawn
// between the poses of the last two steps (see drawnTransform); the entity's transform, which
// game logic reads, is always the simulated pose.
#include <utility>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace platform {

struct BodySlot;

enum class BodyType { Dynamic, Kinematic, Static };

// Axes a body may not move or turn along; flags combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (set & flag) == flag;
}

template <>
struct EnumNames<BodyType> {
    static constexpr std::pair<const char*, BodyType> entries[] = {
        {"dynamic", BodyType::Dynamic},
        {"kinematic", BodyType::Kinematic},
        {"static", BodyType::Static}};
};

class Rigidbody2D : public Component {
  public:
    // The fields from bodyType to simulated stay together and in this order: the physics
    // system compares their bytes with a copy before every step.
    BodyType bodyType = BodyType::Dynamic;
    Vec2 velocity;              // units per second
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezeRotation = false;
    bool simulated = true;  // off: no motion, no contacts, invisible to queries
    // Where the body was drawn this frame, written by the physics system after late update
    // for traces and watches (setting it does nothing; code calls drawnTransform()).
    Vec2 drawnPosition;

    // A continuous force, applied during the next physics step only (call it every frame
    // or fixed update for a lasting push).
    void addForce(Vec2 force);
    void setVelocity(Vec2 v) { velocity = v; }
    // An instant change of momentum: velocity changes by impulse / mass at once.
    void addImpulse(Vec2 impulse);
    // Freezes position on both axes and rotation, or releases all three.
    void setFreezeAll(bool frozen);
    void setFreezePosition(bool frozen);
    bool frozenAll() const { return freezePositionX && freezePositionY && freezeRotation; }
    // The three freeze flags as one set (what game code writes as "freeze all").
    RigidbodyConstraints constraints() const;
    void setConstraints(RigidbodyConstraints constraints);

    Vec2 position() const;
    // Force waiting for the next step.
    Vec2 pendingForce() const { return pendingForce_; }
    // False while the body sleeps (at rest; it wakes when touched, pushed or changed).
    bool isAwake() const;
    // True while something solid below holds the body up: a touching contact whose normal
    // points up (within about 45 degrees) and that the body is not leaving. Triggers and
    // one-way platforms being passed through do not count.
    bool isSupported() const;
    // The entity's world pose as drawn this frame: blended from the pose the last step began
    // at to the one it ended at, by the part of a step the game clock has run since. A body
    // that game code has moved since that step (a teleport, a respawn) is drawn where it is.
    Transform2D drawnTransform() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsScene;
    BodySlot* slot_ = nullptr;
    Vec2 pendingForce_;
};

}  // namespace platform
