#pragma once
// An entity: name, tag, layer, active flag, a transform with parent and children, and its
// components. Entities are made and destroyed only through their World.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace platform {

class Component;
class World;
struct TypeInfo;

class Entity : public Object {
  public:
    Entity(World& world, std::string name);
    ~Entity() override;

    World& world() const { return *world_; }
    std::uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        changed();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Marked for destruction (it still works until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }
    // Kept alive across scene loads (set on the root of a hierarchy).
    bool keptAcrossLoads() const;

    // Transform. Local values are relative to the parent; the others are in world space.
    const Transform2D& local() const { return local_; }
    Vec2 localPosition() const { return local_.position; }
    void setLocalPosition(Vec2 p) {
        local_.position = p;
        changed();
    }
    float localRotation() const { return local_.rotation; }
    void setLocalRotation(float degrees) {
        local_.rotation = degrees;
        changed();
    }
    Vec2 localScale() const { return local_.scale; }
    void setLocalScale(Vec2 s) {
        local_.scale = s;
        changed();
    }
    Transform2D worldTransform() const;
    Vec2 position() const { return worldTransform().position; }
    void setPosition(Vec2 worldPosition);
    float rotation() const { return worldTransform().rotation; }
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const { return worldTransform().scale; }
    Vec2 transformPoint(Vec2 local) const { return worldTransform().apply(local); }

    // The physics system mirrors some entities in its own world. It watches them (and so
    // their ancestors): from then on every write of a watched entity's transform, parent or
    // layer, and every component added to or removed from it, queues it in its world
    // (World::takeChanged), so that the system looks only at what changed since its last step.
    void watchChanges();
    bool watched() const { return watched_; }

    Entity* parent() const { return parent_; }
    // Re-parents; keeps the world position when keepWorld is true.
    void setParent(Entity* parent, bool keepWorld = true);
    const std::vector<Entity*>& children() const { return children_; }
    // A descendant by a path of names, "Arm/Hand"; nullptr when missing.
    Entity* findChild(std::string_view path) const;
    Entity* root();

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    Component* getComponentByTypeName(std::string_view typeName) const;
    // Adds a component; its creation step runs at once when the entity is active.
    template <class T>
    T* addComponent();
    Component* addComponentByTypeName(std::string_view typeName);

  private:
    friend class World;
    friend void attachComponent(Entity&, std::unique_ptr<Component>, const TypeInfo*);
    void refreshActiveInHierarchy(bool parentActive);
    void kill() { markDead(); }
    void changed() {
        if (watched_ && !queued_) queueChange();
    }
    void queueChange();

    World* world_;
    std::uint64_t id_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool keptAcrossLoads_ = false;
    bool watched_ = false;  // it or something below it is watched (watchChanges)
    bool queued_ = false;   // in its world's list of changed entities
    int sceneSerial_ = 0;
    Transform2D local_;
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/core/entity_inl.h"
