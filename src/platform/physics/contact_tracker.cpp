/*
 * Groups Box2D contacts into one record per collider pair and turns changes in those records into
 * queued events. The callbacks fill changed_, afterStep merges it with staying_ and look picks the
 * event, then flush hands the events to components. A pair counts as entered only once its enter
 * is delivered, so state moves during flush as well as during the step. Each afterStep needs a
 * flush before the next one, because compact frees dropped pairs that a queued enter still reads.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <iterator>

#include "platform/core/entity.h"
#include "platform/core/registry.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/one_way.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

bool bySerial(const ContactPair* x, const ContactPair* y) {
    return x->serial < y->serial;
}

}  // namespace

// A fixture without a slot collides with nothing; otherwise the layer matrix decides.
bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderSlot* sa = slotOf(a);
    const ColliderSlot* sb = slotOf(b);
    return sa && sb && matrix_.collides(sa->layer, sb->layer);
}

ContactPair* ContactTracker::find(b2Contact* contact, bool create) {
    ColliderSlot* sa = slotOf(contact->GetFixtureA());
    ColliderSlot* sb = slotOf(contact->GetFixtureB());
    if (!sa || !sb) return nullptr;
    // Box2D may report the two fixtures in either order. Sorting by serial gives one key for both:
    // serials 7 and 3 always become {3, 7}.
    if (sa->serial > sb->serial) std::swap(sa, sb);
    // The sensor flag is part of the key, so the same two colliders can hold a trigger pair and a
    // solid pair side by side.
    Key key{sa->serial, sb->serial,
            contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
    auto it = byKey_.find(key);
    if (it != byKey_.end()) return it->second;
    if (!create) return nullptr;
    auto pair = std::make_unique<ContactPair>();
    ContactPair* raw = pair.get();
    raw->key = key;
    raw->serial = ++serial_;
    raw->a = sa;
    raw->b = sb;
    // Each place is read before the push, so it is the index the pair is about to take; detach
    // relies on it.
    raw->place[0] = static_cast<std::uint32_t>(sa->pairs.size());
    raw->place[1] = static_cast<std::uint32_t>(sb->pairs.size());
    sa->pairs.push_back(raw);
    sb->pairs.push_back(raw);
    raw->index = pairs_.size();
    pairs_.push_back(std::move(pair));
    byKey_[key] = raw;
    return raw;
}

void ContactTracker::markChanged(ContactPair& pair) {
    // The flag keeps a pair with several changed contacts from entering changed_ more than once.
    if (pair.changed) return;
    pair.changed = true;
    changed_.push_back(&pair);
}

void ContactTracker::BeginContact(b2Contact* contact) {
    if (ContactPair* pair = find(contact, true)) {
        pair->contacts.push_back(contact);
        markChanged(*pair);
    }
}

void ContactTracker::EndContact(b2Contact* contact) {
    // Never creates a pair, as an end without a record has nothing to report. A pair left with no
    // contacts is kept until look judges it, so an end followed by a new begin before that causes
    // no leave.
    if (ContactPair* pair = find(contact, false)) {
        std::erase(pair->contacts, contact);
        markChanged(*pair);
    }
}

void ContactTracker::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    bool aOneWay = isOneWay(a), bOneWay = isOneWay(b);
    if (!aOneWay && !bOneWay) return;
    // Each one-way side is asked about the other fixture, and one side that holds is enough to
    // keep the contact solid.
    bool solid = (aOneWay && oneWayHolds(*a, *b, step_)) || (bOneWay && oneWayHolds(*b, *a, step_));
    if (!solid) contact->SetEnabled(false);
    // Box2D enables every contact again before this call, so whether a one-way contact
    // counts is decided anew each step without a begin or an end.
    if (ContactPair* pair = find(contact, false)) markChanged(*pair);
}

// One contact that is both touching and enabled is enough. A contact switched off in PreSolve
// stays in the list but does not count here.
bool ContactTracker::touching(const ContactPair& pair) const {
    for (b2Contact* c : pair.contacts)
        if (c->IsTouching() && c->IsEnabled()) return true;
    return false;
}

std::size_t ContactTracker::touchingPairCount() const {
    return static_cast<std::size_t>(std::count_if(
        pairs_.begin(), pairs_.end(), [](const auto& p) { return p->entered && !p->removed; }));
}

// ---------------------------------------------------------------- listeners

ListenerSignature ContactTracker::signatureOf(const ColliderSlot& slot) {
    // The component count and the last component stand in for the whole list, which makes the
    // check in refreshListeners cheap enough to repeat before each step.
    ListenerSignature s;
    const auto& own = slot.entity->components();
    s.ownCount = own.size();
    s.ownLast = own.empty() ? nullptr : own.back().get();
    if (slot.bodyEntity) {
        s.bodyEntity = slot.bodyEntity;
        const auto& body = s.bodyEntity->components();
        s.bodyCount = body.size();
        s.bodyLast = body.empty() ? nullptr : body.back().get();
    }
    return s;
}

void ContactTracker::recountListeners(ColliderSlot& slot) {
    slot.listeners = signatureOf(slot);
    std::uint8_t hears = 0;
    for (const Entity* e : {static_cast<const Entity*>(slot.entity), slot.listeners.bodyEntity}) {
        if (!e) continue;
        for (const auto& c : e->components()) {
            const TypeInfo* type = c->typeInfo();
            // A type the registry does not know may handle anything.
            if (!type || type->handlesTriggerStay) hears |= kHearsTriggerStay;
            if (!type || type->handlesCollisionStay) hears |= kHearsCollisionStay;
        }
    }
    // With the same mask no pair of this slot can change its staying state, so the walk over its
    // pairs is skipped.
    if (hears == slot.hears) return;
    slot.hears = hears;
    for (ContactPair* pair : slot.pairs)
        if (pair->entered) updateStaying(*pair);
}

void ContactTracker::updateStaying(ContactPair& pair) {
    // staying is the current truth, while listed only says an entry exists. A pair that stops and
    // starts again before compact runs keeps its old entry instead of getting a second one.
    pair.staying = pair.entered && !pair.removed && listens(pair);
    if (pair.staying && !pair.listed) {
        pair.listed = true;
        newlyStaying_.push_back(&pair);
    }
}

void ContactTracker::startTouching(ContactPair& pair) {
    pair.entered = true;
    // Listeners are counted when a slot goes from 0 to 1 entered pairs, because refreshListeners
    // ignores slots that touch nothing and their mask may be old.
    for (ColliderSlot* side : {pair.a, pair.b})
        if (side->entered++ == 0) recountListeners(*side);
    updateStaying(pair);
}

void ContactTracker::stopTouching(ContactPair& pair) {
    pair.entered = false;
    // The entry in staying_ remains for now; compact removes it when it finds the flag cleared.
    pair.staying = false;
    --pair.a->entered;
    --pair.b->entered;
}

// ---------------------------------------------------------------- after a step

void ContactTracker::look(ContactPair& pair) {
    if (pair.removed) return;
    // Choosing an enter does not set entered; deliver does that through startTouching. A leave is
    // the opposite: the pair stops touching here, before its event goes out.
    if (touching(pair)) {
        if (!pair.entered)
            queue(Kind::Enter, pair, false);
        else if (pair.staying)
            queue(Kind::Stay, pair, false);
        return;
    }
    if (pair.entered) {
        stopTouching(pair);
        queue(Kind::Exit, pair, false);
    }
    // A pair that still has contacts, such as one a one-way platform lets through, is kept so that
    // it can enter later without being created again.
    if (pair.contacts.empty()) drop(pair);
}

void ContactTracker::afterStep() {
    // Must come first: the merge below needs staying_ sorted and holding the pairs that began
    // staying during the last flush.
    compact();
    looking_.clear();
    for (ContactPair* pair : changed_) {
        pair->changed = false;
        if (!pair->removed) looking_.push_back(pair);
    }
    changed_.clear();
    std::sort(looking_.begin(), looking_.end(), bySerial);
    // The changed pairs and the staying ones, each pair once, in creation order.
    std::size_t i = 0, j = 0;
    // Both lists are sorted by serial, and a pair found in both advances both indexes. Changed 2,
    // 5 and staying 3, 5 are looked at as 2, 3, 5.
    while (i < looking_.size() || j < staying_.size()) {
        ContactPair* pair = nullptr;
        if (j == staying_.size() ||
            (i < looking_.size() && looking_[i]->serial <= staying_[j]->serial)) {
            pair = looking_[i++];
            if (j < staying_.size() && staying_[j] == pair) ++j;
        } else {
            pair = staying_[j++];
        }
        look(*pair);
    }
}

void ContactTracker::colliderRemoved(ColliderSlot& slot) {
    // A copy, because drop takes each pair out of slot.pairs while this loop runs.
    std::vector<ContactPair*> own = slot.pairs;
    std::sort(own.begin(), own.end(), bySerial);
    for (ContactPair* pair : own) {
        if (pair->entered) {
            stopTouching(*pair);
            queue(Kind::Exit, *pair, true);
        } else if (pair->enterQueued) {
            // They touched in the step being told: the side still there hears the queued
            // enter and then this leave, so what an earlier handler of the step did (a
            // block broken, a shot spent) never hides a touch of the same step from it.
            pair->gone = pair->a == &slot ? 0 : 1;
            queue(Kind::Exit, *pair, true);
            // If the leaving slot is b, gone is 1, so toA is true and toB false: only the side
            // that remains gets this leave.
            queue_.back().toA = pair->gone != 0;
            queue_.back().toB = pair->gone != 1;
        }
        // The fixtures are gone by now, so these pointers must not be read when a queued enter is
        // delivered.
        pair->contacts.clear();
        drop(*pair);
    }
}

void ContactTracker::detach(ContactPair& pair, int side) {
    // Removes in constant time by moving the last pair into the gap and correcting its place.
    // Taking P out of [P, Q, R] leaves [R, Q], with R's place for this slot now 0. If the pair is
    // itself last, it is written onto itself and popped.
    ColliderSlot& slot = side == 0 ? *pair.a : *pair.b;
    std::uint32_t at = pair.place[side];
    ContactPair* last = slot.pairs.back();
    slot.pairs[at] = last;
    last->place[last->a == &slot ? 0 : 1] = at;
    slot.pairs.pop_back();
}

void ContactTracker::drop(ContactPair& pair) {
    if (pair.removed) return;
    // The record leaves both slots and the lookup at once, so a new touch of the same colliders
    // makes a new pair. Its memory stays until compact, since events and lists may still point at
    // it.
    pair.removed = true;
    pair.staying = false;
    detach(pair, 0);
    detach(pair, 1);
    if (auto it = byKey_.find(pair.key); it != byKey_.end() && it->second == &pair)
        byKey_.erase(it);
    dropped_.push_back(&pair);
}

void ContactTracker::compact() {
    // Events on the queue hold pair pointers during delivery, so nothing may be freed then; flush
    // calls this again when it ends.
    if (flushing_) return;
    // Staying pairs, still by serial: those that stopped go, the new ones merge in.
    auto stopped = [](ContactPair* p) {
        if (p->staying) return false;
        p->listed = false;
        return true;
    };
    std::erase_if(staying_, stopped);
    if (!newlyStaying_.empty()) {
        std::erase_if(newlyStaying_, stopped);
        // Pairs join in the order they were updated, not by serial, so they are sorted before
        // merging. Staying 1, 4 and new 3 become 1, 3, 4.
        std::sort(newlyStaying_.begin(), newlyStaying_.end(), bySerial);
        merged_.clear();
        std::merge(staying_.begin(), staying_.end(), newlyStaying_.begin(), newlyStaying_.end(),
                   std::back_inserter(merged_), bySerial);
        staying_.swap(merged_);
        newlyStaying_.clear();
    }
    if (dropped_.empty()) return;
    // drop cleared staying, so the steps above have already removed dropped pairs from the staying
    // lists. changed_ must let go of them too before they are freed.
    std::erase_if(changed_, [](ContactPair* p) {
        if (!p->removed) return false;
        p->changed = false;
        return true;
    });
    // Freeing index 1 of four pairs moves the pair from index 3 into its place and updates that
    // pair's index, so later removals still find the right entry.
    for (ContactPair* pair : dropped_) {
        std::size_t at = pair->index;
        std::swap(pairs_[at], pairs_.back());
        pairs_[at]->index = at;
        pairs_.pop_back();  // frees it
    }
    dropped_.clear();
}

// ---------------------------------------------------------------- delivery

void ContactTracker::fillContacts(const ContactPair& pair, Collision& fromA) const {
    bool velocityTaken = false;
    for (b2Contact* c : pair.contacts) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        // Box2D's fixture A need not belong to the pair's a, and this can differ between contacts,
        // so each one is checked.
        bool aIsFixtureA = slotOf(c->GetFixtureA()) == pair.a;
        if (!velocityTaken) {
            const b2Body* bodyA = (aIsFixtureA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
            const b2Body* bodyB = (aIsFixtureA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
            // Taken once, from the first contact that counts, as b minus a: with a moving at 2 and
            // b at -1 along an axis, the result is -3.
            fromA.relativeVelocity = toVec(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
            velocityTaken = true;
        }
        b2WorldManifold world;
        c->GetWorldManifold(&world);
        Vec2 normal = toVec(world.normal);  // Box2D's normal points from fixture A to fixture B
        if (aIsFixtureA) normal = -normal;
        // The limit covers the pair as a whole, so contacts beyond the eighth point add nothing.
        for (int i = 0;
             i < c->GetManifold()->pointCount && fromA.contactCount < Collision::kMaxContacts; ++i)
            fromA.contactPoints[fromA.contactCount++] = {toVec(world.points[i]), normal,
                                                         world.separations[i]};
    }
}

void ContactTracker::queue(Kind kind, ContactPair& pair, bool removal) {
    if (kind == Kind::Enter) pair.enterQueued = true;
    Event& e = queue_.emplace_back();
    e.kind = kind;
    e.trigger = pair.key.trigger;
    e.removal = removal;
    e.pair = &pair;
    // Colliders, bodies and one-way flags are copied now because a slot may be freed before the
    // event is delivered. deliver reads these copies, not the slots' fields.
    e.a = pair.a->collider;
    e.b = pair.b->collider;
    e.bodyA = pair.a->body ? pair.a->body->rigidbody : nullptr;
    e.bodyB = pair.b->body ? pair.b->body->rigidbody : nullptr;
    e.aOneWay = pair.a->oneWay;
    e.bOneWay = pair.b->oneWay;
    if (kind == Kind::Stay) {
        // Enters and leaves go to both sides by default; a stay goes only to a side whose mask
        // includes this kind.
        e.toA = (pair.a->hears & stayKind(pair)) != 0;
        e.toB = (pair.b->hears & stayKind(pair)) != 0;
    }
}

void ContactTracker::flush() {
    // A nested call returns at once, and the outer loop reaches whatever was queued meanwhile.
    if (flushing_) return;
    flushing_ = true;
    // Leaves the tracker usable even if a component's handler throws.
    struct Done {
        ContactTracker& tracker;
        ~Done() {
            // The order matters: the queue is emptied before compact frees the pairs it points at,
            // and flushing_ is cleared because compact does nothing while it is set.
            tracker.queue_.clear();
            tracker.flushing_ = false;
            tracker.compact();
        }
    } done{*this};
    // Handlers can append events and make the queue reallocate, so the size is read again each
    // time round and the event is moved out before delivery.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Event event = std::move(queue_[i]);
        deliver(event);
    }
}

void ContactTracker::deliver(const Event& e) {
    // An enter whose pair a collider left while this step's notifications went out: told
    // to the side still there, without contact points (they went with the fixtures), its
    // leave queued behind it.
    const bool late = e.kind == Kind::Enter && e.pair->removed;
    if (e.kind == Kind::Enter) {
        const bool queued = e.pair->enterQueued;
        e.pair->enterQueued = false;
        // Drops a repeated enter: a live pair is told only if not yet entered, a late one only if
        // its enter was still queued.
        if (late ? !queued : e.pair->entered) return;
        // Runs before the handlers, so a collider removed by one of them finds the pair entered
        // and queues its leave. A late enter skips this, as its pair is already detached and the
        // counts must stay balanced.
        if (!late) startTouching(*e.pair);
    } else if (e.kind == Kind::Stay && (e.pair->removed || !e.pair->entered)) {
        return;
    }
    // One Collision serves both sides: filled for a, then turned round for b. It is kept
    // between events (delivery never nests), so its points are not cleared every time.
    Collision& collision = scratch_;
    collision.normal = {};
    collision.relativeVelocity = {};
    collision.contactCount = 0;
    if (!e.trigger) {
        // A leave skips this and keeps the zero normal and velocity set above.
        if (e.kind != Kind::Exit) fillContacts(*e.pair, collision);
        if (collision.contactCount > 0) collision.normal = collision.contactPoints[0].normal;
        describeOther(collision, e.a, e.b, e.bodyB, e.bOneWay);
    }
    const bool toA = e.toA && !(late && e.pair->gone == 0);
    const bool toB = e.toB && !(late && e.pair->gone == 1);
    // Side a has to go first, because the shared Collision is turned round in place for b.
    if (toA) deliverSide(e, collision, true, late);
    if (!toB) return;
    if (!e.trigger) {
        describeOther(collision, e.b, e.a, e.bodyA, e.aOneWay);
        collision.relativeVelocity = -collision.relativeVelocity;
        collision.normal = -collision.normal;
        for (int i = 0; i < collision.contactCount; ++i)
            collision.contactPoints[i].normal = -collision.contactPoints[i].normal;
    }
    deliverSide(e, collision, false, late);
}

void ContactTracker::describeOther(Collision& c, Collider* self, Collider* other,
                                   Rigidbody2D* otherBody, bool otherOneWay) {
    c.self = self;
    c.other = other;
    c.otherEntity = &other->entity();
    // An earlier handler may have destroyed the body, in which case the receiver sees none.
    c.otherRigidbody = otherBody && otherBody->alive() ? otherBody : nullptr;
    c.otherIsOneWay = otherOneWay;
}

void ContactTracker::deliverSide(const Event& e, const Collision& collision, bool sideA,
                                 bool late) {
    Collider* self = sideA ? e.a : e.b;
    Collider* other = sideA ? e.b : e.a;
    Rigidbody2D* selfBody = sideA ? e.bodyA : e.bodyB;
    // Neither side is told once either collider is dead, since a handler would receive a reference
    // to it.
    if (!self->alive() || !other->alive()) return;
    if (selfBody && !selfBody->alive()) selfBody = nullptr;

    // The collider's entity hears it, and so does the entity of the body it belongs to.
    Entity* targets[2] = {&self->entity(), nullptr};
    // A body on the collider's own entity is not added again, so its components hear the event
    // once.
    if (selfBody && &selfBody->entity() != targets[0]) targets[1] = &selfBody->entity();
    for (Entity* target : targets) {
        if (!target || !target->activeInHierarchy()) continue;
        if ((e.removal || late) && target->destroyRequested()) continue;
        // By index: a handler may add components to this entity. Components die only while
        // the world destroys what was marked, so only leaves sent from there need the checks.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            if ((e.removal || late) && !c->alive()) continue;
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
            // The arguments refer to both colliders, so the remaining components are skipped once
            // a handler has left either of them dead.
            if ((e.removal || late) && (!self->alive() || !other->alive())) return;
        }
    }
}

}  // namespace platform
