/*
 * Works out an entity's world pose on demand from the local transforms up its parent chain, passes
 * activation down to its children, and holds its components. The transform and parent writes end
 * in changed(), which puts a watched entity in its world's queue. The world is also told about
 * activation changes and attached components.
 */
#include "platform/core/entity.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace platform {

Entity::Entity(World& world, std::string name)
    : world_(&world), id_(world.nextEntityId()), name_(std::move(name)) {}

Entity::~Entity() {
    if (queued_) world_->forgetChanged(*this);
}

void Entity::watchChanges() {
    // Marking always runs up to the root, so an entity already watched has watched ancestors and
    // the climb can stop there.
    for (Entity* e = this; e && !e->watched_; e = e->parent_) e->watched_ = true;
}

void Entity::queueChange() {
    // changed() tests this flag, so further writes do not queue the entity twice, and the
    // destructor uses it to leave the world's list.
    queued_ = true;
    world_->queueChanged(*this);
}

bool Entity::keptAcrossLoads() const {
    const Entity* e = this;
    while (e->parent_) e = e->parent_;
    return e->keptAcrossLoads_;
}

Entity* Entity::root() {
    Entity* e = this;
    while (e->parent_) e = e->parent_;
    return e;
}

void Entity::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    refreshActiveInHierarchy(parentActive);
}

void Entity::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // A child that is itself switched off stays inactive whatever its parent does, so its subtree
    // is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents first on activation, children first on deactivation, as the hooks expect.
    if (now) world_->entityActivationChanged(*this, true);
    // Loops over a copy, so that a change to children_ during these calls cannot upset the loop.
    for (Entity* child : std::vector<Entity*>(children_)) child->refreshActiveInHierarchy(now);
    if (!now) world_->entityActivationChanged(*this, false);
}

Transform2D Entity::worldTransform() const {
    if (!parent_) return local_;
    return local_.combinedWith(parent_->worldTransform());
}

void Entity::setPosition(Vec2 worldPosition) {
    local_.position =
        parent_ ? parent_->worldTransform().applyInverse(worldPosition) : worldPosition;
    changed();
}

void Entity::setRotation(float worldDegrees) {
    local_.rotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    changed();
}

void Entity::setParent(Entity* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (Entity* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Must be read before parent_ changes, because worldTransform() follows parent_.
    Transform2D world = worldTransform();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        if (parent_) {
            Transform2D p = parent_->worldTransform();
            local_.position = p.applyInverse(world.position);
            local_.rotation = world.rotation - p.rotation;
            // A world scale of 6 under a parent scale of 2 gives 3; a parent scale of 0 gives 0
            // instead of a division by zero.
            local_.scale = {p.scale.x != 0 ? world.scale.x / p.scale.x : 0,
                            p.scale.y != 0 ? world.scale.y / p.scale.y : 0};
        } else {
            local_ = world;
        }
    }
    // A watched entity keeps its new ancestors watched, and its pose (world or local) changed.
    if (watched_ && parent_) parent_->watchChanges();
    changed();
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Takes one name per turn: "Arm/Hand" looks for "Arm", then for "Hand" below it. Only the first
// child with a matching name is followed, with no return to a later namesake. An empty path gives
// the entity itself.
Entity* Entity::findChild(std::string_view path) const {
    const Entity* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Entity* next = nullptr;
        for (Entity* c : current->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Entity*>(current);
}

Component* Entity::getComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeInfo() && c->typeInfo()->name == typeName) return c.get();
    return nullptr;
}

Component* Entity::addComponentByTypeName(std::string_view typeName) {
    const TypeInfo* type = ComponentRegistry::instance().find(typeName);
    if (!type) return nullptr;
    auto component = type->create();
    Component* raw = component.get();
    attachComponent(*this, std::move(component), type);
    return raw;
}

// The owner and type are set, and the component is in the list, before the world hears of it, so
// code run from there finds it complete.
void attachComponent(Entity& entity, std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* raw = component.get();
    raw->entity_ = &entity;
    raw->type_ = type;
    entity.components_.push_back(std::move(component));
    entity.changed();
    entity.world().componentAttached(*raw);
}

}  // namespace platform
