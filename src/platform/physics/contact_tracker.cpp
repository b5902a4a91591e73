#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/entity.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/one_way.h"
#include "platform/physics/rigidbody.h"

namespace platform {

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderSlot* sa = slotOf(a);
    const ColliderSlot* sb = slotOf(b);
    return sa && sb && matrix_.collides(sa->layer, sb->layer);
}

ContactTracker::Pair* ContactTracker::find(b2Contact* contact, bool create) {
    const ColliderSlot* sa = slotOf(contact->GetFixtureA());
    const ColliderSlot* sb = slotOf(contact->GetFixtureB());
    if (!sa || !sb) return nullptr;
    if (sa->serial > sb->serial) std::swap(sa, sb);
    Key key{sa->serial, sb->serial,
            contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
    auto it = byKey_.find(key);
    if (it != byKey_.end() && (!create || !it->second->removed)) return it->second;
    if (!create) return nullptr;
    auto pair = std::make_unique<Pair>();
    pair->key = key;
    pair->a = sa;
    pair->b = sb;
    Pair* raw = pair.get();
    pairs_.push_back(std::move(pair));
    byKey_[key] = raw;
    return raw;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    if (Pair* pair = find(contact, true)) pair->contacts.push_back(contact);
}

void ContactTracker::EndContact(b2Contact* contact) {
    if (Pair* pair = find(contact, false)) std::erase(pair->contacts, contact);
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const ColliderSlot* sa = slotOf(a);
    const ColliderSlot* sb = slotOf(b);
    if (!sa || !sb || (!sa->oneWay && !sb->oneWay)) return;
    bool solid =
        (sa->oneWay && oneWayHolds(*a, *b, step_)) || (sb->oneWay && oneWayHolds(*b, *a, step_));
    if (!solid) contact->SetEnabled(false);
}

bool ContactTracker::touching(const Pair& pair) const {
    for (b2Contact* c : pair.contacts)
        if (c->IsTouching() && c->IsEnabled()) return true;
    return false;
}

std::size_t ContactTracker::touchingPairCount() const {
    return static_cast<std::size_t>(std::count_if(
        pairs_.begin(), pairs_.end(), [](const auto& p) { return p->entered && !p->removed; }));
}

void ContactTracker::fillContacts(const Pair& pair, Collision& fromA) const {
    bool velocityTaken = false;
    for (b2Contact* c : pair.contacts) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        bool aIsFixtureA = slotOf(c->GetFixtureA()) == pair.a;
        if (!velocityTaken) {
            const b2Body* bodyA = (aIsFixtureA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
            const b2Body* bodyB = (aIsFixtureA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
            fromA.relativeVelocity = toVec(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
            velocityTaken = true;
        }
        b2WorldManifold world;
        c->GetWorldManifold(&world);
        Vec2 normal = toVec(world.normal);  // Box2D's normal points from fixture A to fixture B
        if (aIsFixtureA) normal = -normal;
        for (int i = 0;
             i < c->GetManifold()->pointCount && fromA.contactCount < Collision::kMaxContacts; ++i)
            fromA.contactPoints[fromA.contactCount++] = {toVec(world.points[i]), normal,
                                                         world.separations[i]};
    }
}

void ContactTracker::queue(Kind kind, Pair& pair, bool removal) {
    Event& e = queue_.emplace_back();
    e.kind = kind;
    e.trigger = pair.key.trigger;
    e.removal = removal;
    e.pair = &pair;
    e.a = pair.a->collider;
    e.b = pair.b->collider;
    e.bodyA = pair.a->body ? pair.a->body->rigidbody : nullptr;
    e.bodyB = pair.b->body ? pair.b->body->rigidbody : nullptr;
    e.aOneWay = pair.a->oneWay;
    e.bOneWay = pair.b->oneWay;
}

void ContactTracker::afterStep() {
    compact();
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = *pairs_[i];
        if (pair.removed) continue;
        if (touching(pair)) {
            queue(pair.entered ? Kind::Stay : Kind::Enter, pair, false);
            continue;
        }
        if (pair.entered) {
            pair.entered = false;
            queue(Kind::Exit, pair, false);
        }
        if (pair.contacts.empty()) pair.removed = anyRemoved_ = true;
    }
}

void ContactTracker::colliderRemoved(const ColliderSlot& slot) {
    for (auto& p : pairs_) {
        Pair& pair = *p;
        if (pair.removed || (pair.a != &slot && pair.b != &slot)) continue;
        if (pair.entered) {
            pair.entered = false;
            queue(Kind::Exit, pair, true);
        }
        pair.removed = anyRemoved_ = true;
        pair.contacts.clear();
    }
}

void ContactTracker::flush() {
    if (flushing_) return;
    flushing_ = true;
    // Leaves the tracker usable even if a component's handler throws.
    struct Done {
        ContactTracker& tracker;
        ~Done() {
            tracker.queue_.clear();
            tracker.flushing_ = false;
            tracker.compact();
        }
    } done{*this};
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Event event = std::move(queue_[i]);
        deliver(event);
    }
}

void ContactTracker::deliver(const Event& e) {
    if (e.kind != Kind::Exit && e.pair->removed) return;
    if (e.kind == Kind::Enter) {
        if (e.pair->entered) return;
        e.pair->entered = true;
    } else if (e.kind == Kind::Stay && !e.pair->entered) {
        return;
    }
    // One Collision serves both sides: filled for a, then turned round for b. It is kept
    // between events (delivery never nests), so its points are not cleared every time.
    Collision& collision = scratch_;
    collision.normal = {};
    collision.relativeVelocity = {};
    collision.contactCount = 0;
    if (!e.trigger) {
        if (e.kind != Kind::Exit) fillContacts(*e.pair, collision);
        if (collision.contactCount > 0) collision.normal = collision.contactPoints[0].normal;
        describeOther(collision, e.a, e.b, e.bodyB, e.bOneWay);
    }
    deliverSide(e, collision, true);
    if (!e.trigger) {
        describeOther(collision, e.b, e.a, e.bodyA, e.aOneWay);
        collision.relativeVelocity = -collision.relativeVelocity;
        collision.normal = -collision.normal;
        for (int i = 0; i < collision.contactCount; ++i)
            collision.contactPoints[i].normal = -collision.contactPoints[i].normal;
    }
    deliverSide(e, collision, false);
}

void ContactTracker::describeOther(Collision& c, Collider* self, Collider* other,
                                   Rigidbody2D* otherBody, bool otherOneWay) {
    c.self = self;
    c.other = other;
    c.otherEntity = &other->entity();
    c.otherRigidbody = otherBody && otherBody->alive() ? otherBody : nullptr;
    c.otherIsOneWay = otherOneWay;
}

void ContactTracker::deliverSide(const Event& e, const Collision& collision, bool sideA) {
    Collider* self = sideA ? e.a : e.b;
    Collider* other = sideA ? e.b : e.a;
    Rigidbody2D* selfBody = sideA ? e.bodyA : e.bodyB;
    if (!self->alive() || !other->alive()) return;
    if (selfBody && !selfBody->alive()) selfBody = nullptr;

    // The collider's entity hears it, and so does the entity of the body it belongs to.
    Entity* targets[2] = {&self->entity(), nullptr};
    if (selfBody && &selfBody->entity() != targets[0]) targets[1] = &selfBody->entity();
    for (Entity* target : targets) {
        if (!target || !target->activeInHierarchy()) continue;
        if (e.removal && target->destroyRequested()) continue;
        // By index: a handler may add components to this entity. Components die only while
        // the world destroys what was marked, so only leaves sent from there need the checks.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            if (e.removal && !c->alive()) continue;
            switch (e.kind) {
                case Kind::Enter:
                    e.trigger ? c->onTriggerEnter(*other) : c->onCollisionEnter(collision);
                    break;
                case Kind::Stay:
                    e.trigger ? c->onTriggerStay(*other) : c->onCollisionStay(collision);
                    break;
                case Kind::Exit:
                    e.trigger ? c->onTriggerExit(*other) : c->onCollisionExit(collision);
                    break;
            }
            if (e.removal && (!self->alive() || !other->alive())) return;
        }
    }
}

void ContactTracker::compact() {
    if (flushing_ || !anyRemoved_) return;
    anyRemoved_ = false;
    std::erase_if(pairs_, [this](const std::unique_ptr<Pair>& p) {
        if (!p->removed) return false;
        auto it = byKey_.find(p->key);
        if (it != byKey_.end() && it->second == p.get()) byKey_.erase(it);
        return true;
    });
}

}  // namespace platform
