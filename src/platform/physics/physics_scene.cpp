/*
 * Mirrors the game's rigidbodies and colliders into a Box2D world. A rigidbody gets its body at
 * once, while a collider is only queued; prepare then finds it a home, which is the nearest
 * registered rigidbody at or above its entity or else a static body for that entity, and rebuilds
 * fixtures whose shape key or relative pose differs. The slots are owned by colliders_ and
 * bodies_, and the components, links and queues hold plain pointers to them, so a removal has to
 * clear those pointers before it drops the slot.
 */
#include "platform/physics/physics_scene.h"

#include "platform/physics/box2d_convert.h"

#include <algorithm>
#include <cmath>

#include "platform/core/entity.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

constexpr float kKeyPrecision = 1e4f;  // relative poses are compared to 1/10000 of a unit

Vec2 rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Scales, then turns, then moves: with scale (2, 1), a quarter turn and position (1, 0), the point
// (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
Vec2 map(const RelativePose& pose, Vec2 p) {
    return pose.position + rotate({p.x * pose.scale.x, p.y * pose.scale.y}, pose.rotation);
}

// The collider's pose in the body's unscaled frame. For a body at (2, 0) turned 90 degrees and a
// collider at (2, 3), the offset (0, 3) is turned back to (3, 0). Scale stays the full world
// scale, since a Box2D body has none of its own.
RelativePose relativePose(const Entity& colliderEntity, const Entity& bodyEntity) {
    if (&colliderEntity == &bodyEntity)
        return {
            {},
            0,
            colliderEntity.parent() ? colliderEntity.lossyScale() : colliderEntity.localScale()};
    Transform2D w = colliderEntity.worldTransform();
    Transform2D b = bodyEntity.worldTransform();
    float bodyAngle = b.rotation * kDegToRad;
    return {rotate(w.position - b.position, -bodyAngle), w.rotation * kDegToRad - bodyAngle,
            w.scale};
}

float rounded(float v) {
    return std::round(v * kKeyPrecision) / kKeyPrecision;
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Box2D rejects pieces it would weld into fewer than three corners.
bool usablePolygon(const std::vector<Vec2>& points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        if ((b - a).length() < b2_linearSlop) return false;
        area += cross(a, b);
    }
    // The cross products add up to twice the signed area; the absolute value accepts either
    // winding, which a mirroring scale reverses. Slivers such as (0, 0), (1, 0), (0.5, 0.00001),
    // with an area of 0.000005, are refused.
    return std::abs(area) * 0.5 > 1e-5;
}

class WakeOverlapping : public b2QueryCallback {
  public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        return true;
    }
};

}  // namespace

// tracker_ is built from matrix_, so matrix_ has to be declared before it in the class.
PhysicsScene::PhysicsScene(LayerMatrix matrix)
    : matrix_(matrix), tracker_(matrix_), world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactListener(&tracker_);
    world_.SetContactFilter(&tracker_);
}

// The components are torn down with the world without hooks; Box2D frees its own memory.
PhysicsScene::~PhysicsScene() = default;

// ---------------------------------------------------------------- registration

void PhysicsScene::watch(Entity& entity) {
    gameWorld_ = &entity.world();
    entity.watchChanges();
}

PhysicsScene::EntityLinks* PhysicsScene::linksOf(const Entity& entity) {
    auto it = links_.find(&entity);
    return it == links_.end() ? nullptr : &it->second;
}

void PhysicsScene::dropLinksIfEmpty(const Entity& entity) {
    auto it = links_.find(&entity);
    if (it != links_.end() && !it->second.rigidbody && it->second.colliders.empty())
        links_.erase(it);
}

void PhysicsScene::addRigidbody(Rigidbody2D& rigidbody) {
    if (rigidbody.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->entity = &rigidbody.entity();
    slot->rigidbody = &rigidbody;
    Transform2D w = slot->entity->worldTransform();
    b2BodyDef def;
    def.position = toB2(w.position);
    def.angle = w.rotation * kDegToRad;
    def.type = toB2(rigidbody.bodyType);
    slot->body = world_.CreateBody(&def);
    slot->written = w;
    slot->index = bodies_.size();
    slot->rigidIndex = rigidbodies_.size();
    slot->underParent = slot->entity->parent() != nullptr;
    rigidbody.slot_ = slot.get();
    rigidbody.drawnPosition = w.position;
    watch(*slot->entity);
    links_[slot->entity].rigidbody = slot.get();
    pushBody(*slot, true);
    rigidbodies_.push_back(slot.get());
    bodies_.push_back(std::move(slot));
    homesDirty_ = true;
}

// Colliders outlive their body: each loses its fixtures and goes back to the queue for a new home.
// The fixtures go first because destroyFixtures reaches the body through the collider's slot, and
// slot_ is cleared so that bodyHomeOf passes this component over.
void PhysicsScene::removeRigidbody(Rigidbody2D& rigidbody) {
    BodySlot* slot = rigidbody.slot_;
    if (!slot) return;
    rigidbody.slot_ = nullptr;
    for (ColliderSlot* collider : slot->colliders) {
        destroyFixtures(*collider);
        collider->body = nullptr;
        collider->bodyEntity = nullptr;
        waitForHome(*collider);
    }
    slot->colliders.clear();
    freeBody(*slot);
    homesDirty_ = true;
}

void PhysicsScene::addCollider(Collider& collider) {
    if (collider.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->entity = &collider.entity();
    slot->sameShape = collider.shapeKeyCheck();
    slot->serial = ++serial_;
    slot->index = colliders_.size();
    slot->layer = collider.entity().layer();
    collider.slot_ = slot.get();
    watch(*slot->entity);
    links_[slot->entity].colliders.push_back(slot.get());
    waitForHome(*slot);
    colliders_.push_back(std::move(slot));
}

// pending keeps a slot from being queued twice. Clearing built forces new fixtures even if shape
// and pose come out the same.
void PhysicsScene::waitForHome(ColliderSlot& slot) {
    slot.built = false;
    if (slot.pending) return;
    slot.pending = true;
    waiting_.push_back(&slot);
}

void PhysicsScene::removeCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) return;
    collider.slot_ = nullptr;
    if (slot->pending) std::erase(waiting_, slot);
    std::erase(placed_, slot);
    if (EntityLinks* links = linksOf(*slot->entity)) {
        std::erase(links->colliders, slot);
        dropLinksIfEmpty(*slot->entity);
    }
    destroyFixtures(*slot);
    if (BodySlot* home = slot->body) {
        std::erase(home->colliders, slot);
        slot->body = nullptr;
        if (home->rigidbody) applyMass(*home);
        dropHomeIfEmpty(*home);
    }
    tracker_.colliderRemoved(*slot);
    std::size_t index = slot->index;
    // Removes without shifting: the last slot takes the freed place and learns its new index. With
    // five slots, removing the one at index 1 moves the one at index 4 there.
    std::swap(colliders_[index], colliders_.back());
    colliders_[index]->index = index;
    colliders_.pop_back();  // frees the slot; the queued leaves hold the colliders themselves
    tracker_.flush();
}

// ---------------------------------------------------------------- homes and shapes

BodySlot* PhysicsScene::bodyHomeOf(const Collider& collider) const {
    // Nearest first, starting with the collider's own entity. A rigidbody without a slot is not
    // registered and is passed over; null means the collider needs a static home.
    for (const Entity* e = &collider.entity(); e; e = e->parent())
        for (const auto& c : e->components())
            if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->slot_)
                return body->slot_;
    return nullptr;
}

BodySlot& PhysicsScene::homeFor(Collider& collider) {
    Entity& entity = collider.entity();
    if (auto it = homes_.find(&entity); it != homes_.end()) return *it->second;
    auto slot = std::make_unique<BodySlot>();
    slot->entity = &entity;
    Transform2D w = entity.worldTransform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(w.position);
    def.angle = w.rotation * kDegToRad;
    slot->body = world_.CreateBody(&def);
    slot->written = w;
    slot->index = bodies_.size();
    BodySlot& home = *slot;
    homes_[&entity] = slot.get();
    bodies_.push_back(std::move(slot));
    return home;
}

// Fixtures cannot change bodies, so the old ones are destroyed while slot.body still names the old
// home, and the new ones are left to refreshCollider. The old home is dropped last, once nothing
// in the slot points to it.
void PhysicsScene::moveTo(ColliderSlot& slot, BodySlot* home) {
    destroyFixtures(slot);
    BodySlot* old = slot.body;
    if (old) std::erase(old->colliders, &slot);
    slot.body = home;
    slot.built = false;
    slot.ownHome = !home->rigidbody;  // a static home is made for the collider's own entity
    slot.onOwnEntity = home->entity == slot.entity;
    slot.bodyEntity = home->rigidbody && !slot.onOwnEntity ? home->entity : nullptr;
    home->colliders.push_back(&slot);
    if (old) {
        if (old->rigidbody) applyMass(*old);
        dropHomeIfEmpty(*old);
    }
}

void PhysicsScene::dropHomeIfEmpty(BodySlot& home) {
    if (home.rigidbody || !home.colliders.empty()) return;
    homes_.erase(home.entity);
    freeBody(home);
}

// Frees slot itself at the end, so callers must not touch it or its body afterwards. Its colliders
// have to be detached before, as their pointers to it are not cleared here.
void PhysicsScene::freeBody(BodySlot& slot) {
    world_.DestroyBody(slot.body);
    if (slot.moved) std::erase(moved_, &slot);
    if (slot.rigidbody) {
        if (EntityLinks* links = linksOf(*slot.entity)) {
            links->rigidbody = nullptr;
            dropLinksIfEmpty(*slot.entity);
        }
        std::size_t at = slot.rigidIndex;
        rigidbodies_[at] = rigidbodies_.back();
        rigidbodies_[at]->rigidIndex = at;
        rigidbodies_.pop_back();
    }
    std::size_t index = slot.index;
    std::swap(bodies_[index], bodies_.back());
    bodies_[index]->index = index;
    bodies_.pop_back();
}

// Contacts alone would miss bodies that overlap but have not been through a step since, so the
// boxes are queried as well.
void PhysicsScene::wakeAround(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        if (edge->other->GetType() != b2_staticBody) edge->other->SetAwake(true);
    WakeOverlapping wake;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        world_.QueryAABB(&wake, f->GetAABB(0));  // our shapes are never chains: one proxy
}

void PhysicsScene::destroyFixtures(ColliderSlot& slot) {
    // Also covers a collider without a home, whose slot.body is null.
    if (slot.fixtures.empty()) return;
    b2Body* body = slot.body->body;
    // Box2D reports the ended contacts to the tracker and wakes what rested on them.
    for (b2Fixture* f : slot.fixtures) body->DestroyFixture(f);
    slot.fixtures.clear();
}

void PhysicsScene::placeColliders() {
    auto place = [this](ColliderSlot& slot) {
        BodySlot* home = bodyHomeOf(*slot.collider);
        if (!home) home = &homeFor(*slot.collider);
        // Keeping the home keeps the fixtures, so a dirty pass over all colliders rebuilds only
        // those that really move.
        if (home == slot.body) return;
        moveTo(slot, home);
        placed_.push_back(&slot);
    };
    // Adding or removing a body may change the home of any collider.
    if (homesDirty_)
        for (auto& slot : colliders_) place(*slot);
    else
        for (ColliderSlot* slot : waiting_) place(*slot);
    for (ColliderSlot* slot : waiting_) slot->pending = false;
    waiting_.clear();
    homesDirty_ = false;
}

void PhysicsScene::refreshColliders(const std::vector<Entity*>& changed) {
    // Must come first: refreshCollider reads the pose relative to slot.body, which is null for a
    // collider still waiting.
    placeColliders();
    // The counter tells that some setting was written but not on which collider, so all are
    // checked.
    if (colliderSettingWrites != seenSettingWrites_) {
        seenSettingWrites_ = colliderSettingWrites;
        for (auto& slot : colliders_) refreshCollider(*slot);
    }
    // Their entities need not have changed: a parent may have gained or lost the body. A collider
    // met twice in one pass is found current the second time.
    for (ColliderSlot* slot : placed_) refreshCollider(*slot);
    forEachChanged(changed, [this](EntityLinks& links) {
        for (ColliderSlot* slot : links.colliders) refreshCollider(*slot);
    });
}

void PhysicsScene::prepare() {
    static const std::vector<Entity*> none;
    refreshColliders(gameWorld_ ? gameWorld_->changedEntities() : none);
}

RelativePose PhysicsScene::keyPose(const ColliderSlot& slot) const {
    const Entity& own = *slot.entity;
    RelativePose rel = relativePose(own, *slot.body->entity);
    if (&own != slot.body->entity) {
        // A child's relative pose is worked out anew from world transforms, so it can jitter in
        // the last digits as the body moves. Rounding, as 0.123456 to 0.1235, absorbs such noise
        // that would otherwise rebuild fixtures.
        rel.position = {rounded(rel.position.x), rounded(rel.position.y)};
        rel.rotation = rounded(rel.rotation);
        rel.scale = {rounded(rel.scale.x), rounded(rel.scale.y)};
    }
    return rel;
}

// On its own entity the relative position and rotation are zero by definition, so without a parent
// the scale alone can differ.
bool PhysicsScene::samePose(const ColliderSlot& slot) const {
    const Entity& own = *slot.entity;
    // The usual case: on its own body's entity, at the top of the hierarchy.
    if (slot.onOwnEntity && !own.parent()) return own.local().scale == slot.pose.scale;
    return keyPose(slot) == slot.pose;
}

void PhysicsScene::refreshCollider(ColliderSlot& slot) {
    Collider& c = *slot.collider;
    // built is tested first because before the first build the key holds nothing to compare. A key
    // that starts with 0 makes the pose irrelevant: it is neither compared here nor stored below.
    // So every shapeKey has to write at least one value.
    bool current = slot.built && slot.sameShape(c, slot.key.view()) &&
                   (slot.key.view()[0] == 0 || samePose(slot));
    if (!current) {
        scratchKey_.clear();
        c.shapeKey(scratchKey_);
        slot.key.assign(scratchKey_);
        if (scratchKey_[0] != 0) slot.pose = keyPose(slot);
        slot.built = true;
        buildFixtures(slot);
    }
    int layer = slot.entity->layer();
    // A layer affects only filtering, so the fixtures are kept and their contacts filtered again.
    if (layer != slot.layer) {
        slot.layer = layer;
        for (b2Fixture* f : slot.fixtures) f->Refilter();
    }
}

void PhysicsScene::buildFixtures(ColliderSlot& slot) {
    destroyFixtures(slot);
    Collider& c = *slot.collider;
    slot.trigger = c.isTrigger;
    slot.oneWay = c.isOneWay();
    if (!c.takesPartInSimulation()) return;
    std::string problem = c.shapeProblem();
    if (!problem.empty()) {
        // A rebuild with the same problem stays quiet; a successful check clears the text, so a
        // problem that returns is logged again.
        if (problem != slot.reportedProblem)
            logLine("Physics: entity '" + c.entity().name() + "', " + c.typeName() + ": " +
                    problem);
        slot.reportedProblem = problem;
        return;
    }
    slot.reportedProblem.clear();
    scratchShapes_.clear();
    c.localShapes(scratchShapes_);
    BodySlot& home = *slot.body;
    // The exact pose, not the rounded one, which only decides whether to rebuild.
    RelativePose rel = relativePose(c.entity(), *home.entity);
    b2FixtureDef def;
    def.friction = std::max(0.0f, c.friction.get());
    def.restitution = std::max(0.0f, c.bounciness.get());
    def.isSensor = c.isTrigger;
    def.density = 1;
    def.userData.pointer = fixtureData(slot, slot.oneWay);
    WakeOverlapping wake;
    for (const LocalShape& shape : scratchShapes_) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (shape.kind == LocalShape::Kind::Circle) {
            circle.m_p = toB2(map(rel, shape.center));
            // Box2D has no ellipses, so the larger axis wins: radius 0.5 under scale (2, -3)
            // becomes 1.5.
            circle.m_radius = shape.radius * std::max(std::abs(rel.scale.x), std::abs(rel.scale.y));
            // Written as a negation so that a NaN radius is skipped too.
            if (!(circle.m_radius >= b2_linearSlop)) continue;
            def.shape = &circle;
        } else {
            std::vector<Vec2> mapped;
            mapped.reserve(shape.points.size());
            for (Vec2 p : shape.points) mapped.push_back(map(rel, p));
            if (!usablePolygon(mapped)) continue;
            std::vector<b2Vec2> points;
            for (Vec2 p : mapped) points.push_back(toB2(p));
            polygon.Set(points.data(), static_cast<int32>(points.size()));
            def.shape = &polygon;
        }
        b2Fixture* fixture = home.body->CreateFixture(&def);
        slot.fixtures.push_back(fixture);
        // Something asleep where the new shape appears must notice it.
        world_.QueryAABB(&wake, fixture->GetAABB(0));
    }
    // Creating a fixture makes Box2D recompute the body's mass from its densities, so applyMass
    // has to follow the last one.
    if (home.rigidbody) applyMass(home);
}

}  // namespace platform
