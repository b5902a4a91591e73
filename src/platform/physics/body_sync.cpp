// The bodies' half of PhysicsScene: settings and poses in and out around each step, and
// the queries.
#include <algorithm>
#include <cmath>

#include "platform/core/entity.h"
#include "platform/core/world.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

constexpr float kMaxRayLength = 1e5f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A contact holds a body up when its normal is within about 45 degrees of straight up and
// the body is not moving away from it faster than this (units per second): the first step of
// a jump still touches the floor it leaves.
constexpr float kSupportNormalY = 0.7f;
constexpr float kSupportSeparation = 0.5f;

class NearestHit : public b2RayCastCallback {
  public:
    explicit NearestHit(LayerMask mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        const ColliderSlot* slot = slotOf(fixture);
        if (!slot || fixture->IsSensor() || !mask_.contains(slot->layer)) return -1;
        hit = slot;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;
    }
    const ColliderSlot* hit = nullptr;
    b2Vec2 hitPoint{0, 0};
    b2Vec2 hitNormal{0, 0};
    float hitFraction = 1;

  private:
    LayerMask mask_;
};

}  // namespace

void PhysicsScene::applyMass(BodySlot& slot) {
    if (!slot.rigidbody || slot.body->GetType() != b2_dynamicBody) return;
    float mass = slot.rigidbody->mass;
    if (!(mass > 0) || !std::isfinite(mass)) mass = 1;
    b2Body* body = slot.body;
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    if (data.mass > 0) {
        data.I *= mass / data.mass;
    } else {
        data.center = b2Vec2(0, 0);
        data.I = mass * 0.1f;
    }
    data.mass = mass;
    body->SetMassData(&data);
}

bool PhysicsScene::samePoseAsWritten(const BodySlot& slot) const {
    const Entity& e = *slot.entity;
    if (!e.parent()) {
        const Transform2D& local = e.local();
        return local.position == slot.written.position && local.rotation == slot.written.rotation;
    }
    Transform2D w = e.worldTransform();
    return w.position == slot.written.position && w.rotation == slot.written.rotation;
}

// True when the body's own fields are as last pushed (its pose is followed through its
// entity's changes, a force through addForce).
bool PhysicsScene::sameFieldsAsApplied(BodySlot& slot) const {
    const Rigidbody2D& rb = *slot.rigidbody;
    if (slot.fieldBytesExact &&
        std::memcmp(bodyFieldBytes(rb), slot.fieldBytes.data(), kBodyFieldBytes) == 0)
        return true;
    if (!sameFieldValues(slot)) return false;
    noteFieldBytes(slot);
    return true;
}

void PhysicsScene::noteFieldBytes(BodySlot& slot) const {
    const Rigidbody2D& rb = *slot.rigidbody;
    std::memcpy(slot.fieldBytes.data(), bodyFieldBytes(rb), kBodyFieldBytes);
    slot.fieldBytesExact = !std::isnan(rb.velocity.x) && !std::isnan(rb.velocity.y) &&
                           !std::isnan(rb.angularVelocity) && !std::isnan(rb.gravityScale) &&
                           !std::isnan(rb.mass) && !std::isnan(rb.linearDrag) &&
                           !std::isnan(rb.angularDrag);
}

bool PhysicsScene::sameFieldValues(const BodySlot& slot) const {
    const Rigidbody2D& rb = *slot.rigidbody;
    const AppliedBody& a = slot.applied;
    return rb.velocity == a.velocity && rb.angularVelocity == a.angularVelocity &&
           rb.bodyType == a.type && rb.simulated == a.simulated &&
           rb.freezeRotation == a.freezeRotation && rb.freezePositionX == a.freezePositionX &&
           rb.freezePositionY == a.freezePositionY && rb.mass == a.mass &&
           rb.gravityScale == a.gravityScale && rb.linearDrag == a.linearDrag &&
           rb.angularDrag == a.angularDrag;
}

void PhysicsScene::pushBody(BodySlot& slot, bool force) {
    Transform2D w = slot.entity->worldTransform();
    b2Body* body = slot.body;
    bool wake = false;
    if (force || w.position != slot.written.position || w.rotation != slot.written.rotation) {
        body->SetTransform(toB2(w.position), w.rotation * kDegToRad);
        slot.written = w;
        wake = true;
    }
    Rigidbody2D* rb = slot.rigidbody;
    if (!rb) {
        // Box2D looks again at a sleeping body's contacts only once it wakes: what a moved
        // static shape touched or now covers must notice (a floor taken away, an area left).
        if (wake && !force) wakeAround(*body);
        return;
    }
    AppliedBody& a = slot.applied;
    slot.fieldBytesExact = false;  // compared one by one next time, against what is pushed now
    if (force || rb->simulated != a.simulated) {
        body->SetEnabled(rb->simulated);
        a.simulated = rb->simulated;
    }
    bool massChanged = false;
    if (force || rb->bodyType != a.type) {
        body->SetType(toB2(rb->bodyType));
        a.type = rb->bodyType;
        massChanged = wake = true;
    }
    if (force || rb->freezeRotation != a.freezeRotation) {
        body->SetFixedRotation(rb->freezeRotation);  // resets the mass too
        a.freezeRotation = rb->freezeRotation;
        massChanged = wake = true;
    }
    if (force || rb->mass != a.mass) {
        a.mass = rb->mass;
        massChanged = true;
    }
    if (massChanged) applyMass(slot);
    if (force || rb->gravityScale != a.gravityScale) {
        body->SetGravityScale(std::isfinite(rb->gravityScale) ? rb->gravityScale : 1.0f);
        a.gravityScale = rb->gravityScale;
        wake = true;
    }
    if (force || rb->linearDrag != a.linearDrag || rb->angularDrag != a.angularDrag) {
        body->SetLinearDamping(std::max(0.0f, rb->linearDrag));
        body->SetAngularDamping(std::max(0.0f, rb->angularDrag));
        a.linearDrag = rb->linearDrag;
        a.angularDrag = rb->angularDrag;
    }
    Vec2 v = rb->velocity;
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = a.velocity;
    if (rb->freezePositionX) v.x = 0;
    if (rb->freezePositionY) v.y = 0;
    a.freezePositionX = rb->freezePositionX;
    a.freezePositionY = rb->freezePositionY;
    rb->velocity = v;
    if (force || v != a.velocity) {
        body->SetLinearVelocity(toB2(v));
        a.velocity = v;
        wake = true;
    }
    float spin =
        rb->freezeRotation || !std::isfinite(rb->angularVelocity) ? 0.0f : rb->angularVelocity;
    if (force || spin != a.angularVelocity) {
        body->SetAngularVelocity(spin * kDegToRad);
        a.angularVelocity = spin;
        wake = true;
    }
    Vec2 push = rb->pendingForce_;
    if (push.x != 0 || push.y != 0) {
        if (rb->bodyType == BodyType::Dynamic) body->ApplyForceToCenter(toB2(push), true);
        rb->pendingForce_ = {};
    }
    if (wake && rb->bodyType != BodyType::Static) body->SetAwake(true);
    slot.frozenAt = body->GetPosition();
    // A move made by game code is where the step starts from, so a teleport is never drawn
    // as a slide from the old place.
    slot.stepStart = slot.written;
}

void PhysicsScene::pullBody(BodySlot& slot) {
    Rigidbody2D* rb = slot.rigidbody;
    b2Body* body = slot.body;
    if (!rb || !rb->simulated || rb->bodyType == BodyType::Static) return;
    b2Vec2 p = body->GetPosition();
    b2Vec2 v = body->GetLinearVelocity();
    if (rb->freezePositionX || rb->freezePositionY) {
        if (rb->freezePositionX) p.x = slot.frozenAt.x, v.x = 0;
        if (rb->freezePositionY) p.y = slot.frozenAt.y, v.y = 0;
        body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
    Vec2 position = toVec(p);
    float degrees = body->GetAngle() / kDegToRad;
    if (position != slot.written.position || degrees != slot.written.rotation) {
        slot.entity->setPosition(position);
        if (degrees != slot.written.rotation) slot.entity->setRotation(degrees);
        // Read back: under a parent the stored local values round, and the next step must
        // not take that for a move made by game code.
        slot.written = slot.entity->worldTransform();
        markMoved(slot);
    }
    slot.fieldBytesExact = false;
    rb->velocity = slot.applied.velocity = toVec(v);
    rb->angularVelocity = slot.applied.angularVelocity = body->GetAngularVelocity() / kDegToRad;
    // Where the next step begins, unless game code moves the body before it.
    slot.frozenAt = body->GetPosition();
}

// A body whose pose the last step changed is drawn blending towards it; the next step starts
// from it (settlePoses).
void PhysicsScene::markMoved(BodySlot& slot) {
    if (slot.moved) return;
    slot.moved = true;
    moved_.push_back(&slot);
}

void PhysicsScene::settleChild(BodySlot& slot) {
    if (!slot.rigidbody->simulated || slot.rigidbody->bodyType == BodyType::Static) return;
    Transform2D w = slot.entity->worldTransform();
    if (w.position == slot.written.position && w.rotation == slot.written.rotation) return;
    slot.entity->setPosition(toVec(slot.body->GetPosition()));
    slot.entity->setRotation(slot.body->GetAngle() / kDegToRad);
    slot.written = slot.entity->worldTransform();
    markMoved(slot);
}

// A collider placed or under a changed entity: its shapes, its static home's pose, and who
// hears its stays.
void PhysicsScene::syncCollider(ColliderSlot& slot) {
    refreshCollider(slot);
    // A static home moves with its entity.
    if (slot.ownHome && !samePoseAsWritten(*slot.body)) pushBody(*slot.body, false);
    tracker_.refreshListeners(slot);
}

void PhysicsScene::step(float dt) {
    settlePoses();
    if (gameWorld_) gameWorld_->takeChanged(changed_);
    refreshColliders(changed_);
    for (ColliderSlot* slot : placed_) syncCollider(*slot);
    placed_.clear();
    forEachChanged(changed_, [this](EntityLinks& links) {
        for (ColliderSlot* slot : links.colliders) syncCollider(*slot);
        if (BodySlot* body = links.rigidbody) {
            body->changed = true;
            body->underParent = body->entity->parent() != nullptr;
        }
    });
    childBodies_.clear();
    // Every body's own fields are read: they are plain values. Slots, components and Box2D
    // bodies lie apart in memory, so the next ones are fetched while this one is compared:
    // slots further ahead, then what they point to.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = rigidbodies_.size();
    std::size_t awake = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) __builtin_prefetch(rigidbodies_[i + 2 * kAhead]);
        if (i + kAhead < count) {
            const BodySlot* next = rigidbodies_[i + kAhead];
            __builtin_prefetch(&next->rigidbody->bodyType);
            __builtin_prefetch(next->body);
        }
        BodySlot* slot = rigidbodies_[i];
        if (slot->changed || !sameFieldsAsApplied(*slot)) pushBody(*slot, false);
        slot->changed = false;
        slot->awakeBefore = slot->body->IsAwake();
        awake += slot->awakeBefore;
        if (slot->underParent) childBodies_.push_back(slot);
    }
    tracker_.setStep(dt);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    // A body asleep before and after the step did not move; one may fall asleep during it, or
    // be woken by an awake one touching it. With none awake before, Box2D moved nothing.
    if (awake > 0)
        for (BodySlot* slot : rigidbodies_)
            if (slot->awakeBefore || slot->body->IsAwake()) pullBody(*slot);
    // A body under a parent that was written after it moved with that parent: put it back
    // where its body is.
    for (BodySlot* slot : childBodies_) settleChild(*slot);
    // What the step itself wrote into the entities is already in Box2D.
    if (gameWorld_) gameWorld_->takeChanged(changed_);
    tracker_.afterStep();
    tracker_.flush();
}

// ---------------------------------------------------------------- queries

RaycastHit PhysicsScene::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    RaycastHit result;
    Vec2 dir = direction.normalized();
    if (dir.length() == 0 || !(distance > 0) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return result;
    prepare();
    float length = std::min(distance, kMaxRayLength);
    NearestHit nearest(mask);
    world_.RayCast(&nearest, toB2(origin), toB2(origin + dir * length));
    if (!nearest.hit) return result;
    result.point = toVec(nearest.hitPoint);
    result.normal = toVec(nearest.hitNormal);
    result.distance = nearest.hitFraction * length;
    result.collider = nearest.hit->collider;
    return result;
}

bool PhysicsScene::isAwake(const Rigidbody2D& rigidbody) const {
    return rigidbody.slot_ && rigidbody.slot_->body->IsAwake();
}

bool PhysicsScene::isSupported(const Rigidbody2D& rigidbody) const {
    if (!rigidbody.slot_) return false;
    const b2Body* body = rigidbody.slot_->body;
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        // A one-way platform being passed through is a disabled contact.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        const b2Fixture* a = contact->GetFixtureA();
        if (a->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Box2D's normal points from fixture A to fixture B; seen from this body it must
        // point from the surface up to the body.
        b2Vec2 normal = a->GetBody() == body ? -manifold.normal : manifold.normal;
        if (normal.y < kSupportNormalY) continue;
        b2Vec2 relative = body->GetLinearVelocity() - edge->other->GetLinearVelocity();
        if (b2Dot(relative, normal) > kSupportSeparation) continue;
        return true;
    }
    return false;
}

void PhysicsScene::settlePoses() {
    // Every other body already starts from where it was written.
    for (BodySlot* slot : moved_) {
        slot->stepStart = slot->written;
        slot->moved = false;
    }
    moved_.clear();
}

void PhysicsScene::recordDrawnPoses() {
    for (BodySlot* slot : rigidbodies_)
        slot->rigidbody->drawnPosition = slot->rigidbody->drawnTransform().position;
}

}  // namespace platform
