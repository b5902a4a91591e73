#pragma once
// The runtime: entities of the active scene and those kept across loads, the frame loop,
// clocks, sequences, scene loading, finds and the world's systems. See docs/engine-api.md.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/content.h"
#include "platform/core/entity.h"
#include "platform/core/random.h"
#include "platform/core/scene_info.h"
#include "platform/core/scheduler.h"
#include "platform/core/template_asset.h"
#include "platform/core/time.h"
#include "platform/core/world_system.h"

namespace platform {

class World {
  public:
    explicit World(std::shared_ptr<Content> content = nullptr);
    World(const World&) = delete;
    ~World();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return globalRandom(); }
    // The content folder; throws ContentError when the world was made without one.
    Content& content() const;
    bool hasContent() const { return content_ != nullptr; }

    // Entities. A made entity's components run their creation step at once.
    Entity* createEntity(std::string name, Entity* parent = nullptr);
    // A copy of a template at a world position; returns its root.
    Entity* instantiate(const TemplateRef& prefab, Vec2 position, Entity* parent = nullptr);
    // Marks for destruction at the end of this frame, or after `delay` seconds of game time.
    void destroy(Entity* entity, double delay = 0);
    void destroy(Component* component);
    void keepAcrossLoads(Entity* entity);
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }

    // Finds: the active scene first, then the entities kept across loads.
    template <class T>
    T* findFirst(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const;
    Component* findFirstByTypeName(std::string_view typeName, bool includeInactive = false) const;
    Entity* findWithTag(std::string_view tag) const;
    std::vector<Entity*> findAllWithTag(std::string_view tag) const;
    Entity* findByName(std::string_view name, bool includeInactive = false) const;

    // Scenes. Loads asked for during a frame happen at its end.
    const SceneInfo& activeScene() const { return activeScene_; }
    void loadScene(int buildIndex);
    void loadScene(std::string_view nameOrFile);
    // Loads the active scene again: by its build index, or by its file when it is not in the
    // build table (a scene started from a file); nothing for a scene built from a document.
    void reloadActiveScene();
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view nameOrFile);
    // Loads at once, outside any frame (start-up, tests). Throws ContentError on bad content.
    void loadSceneNow(int buildIndex);
    void loadSceneNow(std::string_view nameOrFile);
    // Builds a scene from a document that is already parsed (tests, generated levels).
    void loadSceneDocument(nlohmann::json document, SceneInfo info);

    using SceneLoadedHandler = std::function<void(const SceneInfo&)>;
    void addSceneLoadedHandler(const Object& owner, SceneLoadedHandler handler);

    // One frame: fixed steps, updates, sequences, late update, destruction, scene loads,
    // then drawing (see docs/engine-api.md for the exact order).
    void step(double realDelta);

    // Systems.
    template <class T, class... Args>
    T& addSystem(Args&&... args);
    template <class T>
    T* system() const;

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Called once per frame after the frame's work, before drawing (the runner's trace).
    std::function<void()> onFrameEnd;

    // Bookkeeping used by Entity and Component.
    void componentAttached(Component& component);
    void entityActivationChanged(Entity& entity, bool active);
    void componentEnabledChanged(Component& component);
    bool building() const { return buildDepth_ > 0; }
    void beginBuild() { ++buildDepth_; }
    void endBuild() { --buildDepth_; }
    // Runs creation and enable for components made while building, in execution order.
    void awaken(const std::vector<Component*>& components);
    std::uint64_t nextEntityId() { return ++entityIds_; }
    // Watched entities changed since the physics system last took them (Entity::watchChanges);
    // taking them clears the list. Each is listed once, the one written and not its children.
    void queueChanged(Entity& entity) { changed_.push_back(&entity); }
    void forgetChanged(Entity& entity);
    void takeChanged(std::vector<Entity*>& into);
    const std::vector<Entity*>& changedEntities() const { return changed_; }

  private:
    struct PendingLoad {
        SceneInfo info;
        std::shared_ptr<const nlohmann::json> document;
        std::shared_ptr<SceneLoadOperation> operation;
    };
    struct LoadedHandler {
        const Object* owner;
        LifeToken life;
        SceneLoadedHandler handler;
    };

    // Hooks run in ascending execution order, then in the order the components were made.
    static bool executesBefore(const Component* a, const Component* b);
    void publishClock();
    void mergeNewComponents();
    void runPendingStarts();
    void runFixedSteps();
    template <class Fn>
    void forEachLiveComponent(Fn&& fn);
    void destroyMarked();
    void destroyNow(Entity& entity);
    void finishComponent(Component& component);
    bool processSceneLoads();
    void switchTo(const PendingLoad& load);
    PendingLoad prepareLoad(int buildIndex) const;
    PendingLoad prepareLoad(std::string_view nameOrFile) const;
    std::shared_ptr<SceneLoadOperation> queueBackgroundLoad(PendingLoad load);
    void notifyEnable(Component& c);
    void notifyDisable(Component& c);
    void markForDestruction(Entity& entity);

    std::shared_ptr<Content> content_;
    Time time_;
    Scheduler scheduler_;
    double fixedAccumulator_ = 0;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Component*> components_;     // live components in execution order
    std::vector<Component*> newComponents_;  // attached since the last merge
    std::vector<Component*> pendingStart_;
    std::vector<Entity*> destroyQueue_;
    std::vector<Entity*> changed_;  // watched entities changed (queueChanged)
    std::vector<Component*> componentDestroyQueue_;
    std::vector<LoadedHandler> loadedHandlers_;
    std::vector<PendingLoad> pendingLoads_;  // immediate loads and held background loads
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    SceneInfo activeScene_;
    int sceneSerial_ = 0;
    int buildDepth_ = 0;
    std::uint64_t entityIds_ = 0;
    std::uint64_t componentSerial_ = 0;
    bool quitRequested_ = false;
};

template <class T>
T* World::findFirst(bool includeInactive) const {
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& e : entities_) {
            if (e->keptAcrossLoads() != (pass == 1)) continue;
            if (!includeInactive && !e->activeInHierarchy()) continue;
            if (T* t = e->getComponent<T>()) return t;
        }
    return nullptr;
}

template <class T>
std::vector<T*> World::findAll(bool includeInactive) const {
    std::vector<T*> out;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& e : entities_) {
            if (e->keptAcrossLoads() != (pass == 1)) continue;
            if (!includeInactive && !e->activeInHierarchy()) continue;
            for (T* t : e->getComponents<T>()) out.push_back(t);
        }
    return out;
}

template <class T, class... Args>
T& World::addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.emplace_back(typeid(T), std::move(s));
    return ref;
}

template <class T>
T* World::system() const {
    if constexpr (std::is_base_of_v<WorldSystem, T>) {
        for (const auto& [type, s] : systems_)
            if (type == typeid(T)) return static_cast<T*>(s.get());
    }
    // Interfaces such as DeviceEventSink are found by what a system also is.
    for (const auto& [type, s] : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

}  // namespace platform
