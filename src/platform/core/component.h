#pragma once
// Base class of every component, engine and game alike. The world calls the hooks in the
// frame order documented in docs/engine-api.md.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/core/scheduler.h"
#include "platform/core/sequence.h"

namespace platform {

class Entity;
class World;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    Entity& entity() const { return *entity_; }
    World& world() const;
    const TypeInfo* typeInfo() const { return type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an entity that is active with all its parents. A component marked for
    // destruction still counts until the end of the frame.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks. awake() is the creation step.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics notifications (sent by the physics module).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*contact*/) {}
    virtual void onCollisionStay(const Collision& /*contact*/) {}
    virtual void onCollisionExit(const Collision& /*contact*/) {}

    // Delayed sequences owned by this component. They stop when the entity is deactivated or
    // destroyed; disabling the component alone does not stop them.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Scheduled calls (game time unless realTime). They stop when the entity is destroyed.
    InvokeId invoke(double delay, std::function<void()> fn, bool realTime = false);
    InvokeId invokeRepeating(double delay, double period, std::function<void()> fn,
                             bool realTime = false);
    void cancelInvoke(InvokeId id);
    void cancelAllInvokes();

    template <class T>
    T* getComponent() const;

  private:
    friend class World;
    friend class Entity;
    friend void attachComponent(Entity&, std::unique_ptr<Component>, const TypeInfo*);
    void kill() { markDead(); }

    Entity* entity_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // onEnable ran and onDisable has not yet
    bool destroyRequested_ = false;
    std::uint64_t order_ = 0;  // creation order, ties execution order
};

}  // namespace platform

#include "platform/core/entity.h"

namespace platform {
template <class T>
T* Component::getComponent() const {
    return entity_->getComponent<T>();
}
}  // namespace platform
