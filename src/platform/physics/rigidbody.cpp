/*
 * Holds the body's side of its exchange with the physics system. Forces gather in pendingForce_
 * for the next step, while impulses go straight into velocity. Enabling and disabling add the body
 * to the system and remove it again. Once slot_ is set, it gives access to the poses that
 * drawnTransform() blends between.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/frame_order.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/drawn_pose.h"
#include "platform/physics/physics_slots.h"
#include "platform/physics/physics_system.h"

namespace platform {

void Rigidbody2D::addForce(Vec2 force) {
    // One NaN or infinity would stay in the running sum and spoil every force added after it.
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    pendingForce_ += force;
    // pendingForce_ lies outside the fields whose bytes are compared before a step, so a new force
    // has to be flagged here.
    if (slot_) slot_->changed = true;
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (bodyType != BodyType::Dynamic || !std::isfinite(impulse.x) || !std::isfinite(impulse.y))
        return;
    // A mass of zero or less counts as 1: an impulse of 6 adds 3 at mass 2, but 6 at mass 0.
    velocity += impulse / (mass > 0 ? mass : 1.0f);
}

void Rigidbody2D::setFreezeAll(bool frozen) {
    freezePositionX = freezePositionY = freezeRotation = frozen;
}

RigidbodyConstraints Rigidbody2D::constraints() const {
    RigidbodyConstraints c = RigidbodyConstraints::None;
    if (freezePositionX) c = c | RigidbodyConstraints::FreezePositionX;
    if (freezePositionY) c = c | RigidbodyConstraints::FreezePositionY;
    if (freezeRotation) c = c | RigidbodyConstraints::FreezeRotation;
    return c;
}

void Rigidbody2D::setConstraints(RigidbodyConstraints c) {
    // hasFlag() wants every bit of the flag, so FreezePosition (3) sets both the X and the Y field
    // here, and flags absent from the set are released.
    freezePositionX = hasFlag(c, RigidbodyConstraints::FreezePositionX);
    freezePositionY = hasFlag(c, RigidbodyConstraints::FreezePositionY);
    freezeRotation = hasFlag(c, RigidbodyConstraints::FreezeRotation);
}

void Rigidbody2D::setFreezePosition(bool frozen) {
    freezePositionX = freezePositionY = frozen;
}

Vec2 Rigidbody2D::position() const {
    return entity().position();
}

bool Rigidbody2D::isAwake() const {
    PhysicsSystem* system = world().system<PhysicsSystem>();
    // Without a physics system the body counts as asleep.
    return system && system->isAwake(*this);
}

bool Rigidbody2D::isSupported() const {
    PhysicsSystem* system = world().system<PhysicsSystem>();
    return system && system->isSupported(*this);
}

Transform2D Rigidbody2D::drawnTransform() const {
    Transform2D now = entity().worldTransform();
    if (!slot_) return now;
    const BodySlot& slot = *slot_;
    // The comparison is exact: any difference from the pose the step wrote means the entity was
    // moved since, and blending would smear that jump.
    if (now.position != slot.written.position || now.rotation != slot.written.rotation) return now;
    float blend = stepBlend(world().time());
    now.position = lerp(slot.stepStart.position, slot.written.position, blend);
    // The short way round, should a turn ever be stored wrapped.
    float turn = std::remainder(slot.written.rotation - slot.stepStart.rotation, 360.0f);
    // Works back from the end pose. From 350 to 10 degrees the turn is 20, so a blend of 0.25
    // gives 10 - 15 = -5, the same heading as 355.
    now.rotation = slot.written.rotation - turn * (1 - blend);
    return now;
}

void Rigidbody2D::onEnable() {
    if (PhysicsSystem* system = world().system<PhysicsSystem>()) system->addRigidbody(*this);
}

void Rigidbody2D::onDisable() {
    if (PhysicsSystem* system = world().system<PhysicsSystem>()) system->removeRigidbody(*this);
}

// Bodies register before the colliders of their entity, so those find their body at once.
QUIMBY_COMPONENT(Rigidbody2D, t) {
    t.executionOrder(frame_order::kRigidbody);
    QUIMBY_FIELDS(t, bodyType, velocity, angularVelocity, gravityScale, mass, linearDrag,
                  angularDrag, freezePositionX, freezePositionY, freezeRotation, simulated,
                  drawnPosition);
    t.op("freezeAll", &Rigidbody2D::setFreezeAll)
        .op("freezePosition", &Rigidbody2D::setFreezePosition);
}

}  // namespace platform
