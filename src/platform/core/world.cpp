/*
 * Runs the frame loop of a game world and owns its entities, their lifecycle hooks, scene changes
 * and destruction. step() drives one frame: starts, fixed steps, updates, then the sweep of
 * destroyed objects and the queued scene load. New components wait in two lists, one for their
 * start and one for joining the sorted update list at the next frame. Destruction is queued too,
 * so raw pointers stay usable until destroyMarked() runs. A scene switch uses the same machinery:
 * mark the old roots, sweep, build the new document, awaken it.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_builder.h"
#include "platform/core/sequence_clock.h"

namespace platform {

namespace {
// Absorbs rounding in the step accumulator: a remainder of 0.0199999999999 still counts as a full
// 0.02 step.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

World::World(std::shared_ptr<Content> content) : content_(std::move(content)) {
    publishClock();
}

World::~World() {
    // Tear down without running game hooks: the process or test is ending.
    for (auto& e : entities_)
        for (auto& c : e->components_) c->kill();
    // Entities go while the systems still exist, so component destructors run before any system
    // ends.
    entities_.clear();
    // Last installed first: a system may hold what an earlier one made (the widgets' text
    // pictures are textures of the drawing's renderer, which ending the drawing frees).
    while (!systems_.empty()) systems_.pop_back();
}

// Lower execution order first, then attachment order, so ties have a fixed result: order -10 with
// serial 7 runs before order 0 with serial 2. A component without type info counts as order 0.
bool World::executesBefore(const Component* a, const Component* b) {
    int oa = a->typeInfo() ? a->typeInfo()->executionOrder : 0;
    int ob = b->typeInfo() ? b->typeInfo()->executionOrder : 0;
    return oa != ob ? oa < ob : a->order_ < b->order_;
}

Content& World::content() const {
    if (!content_) throw ContentError("this world has no content folder");
    return *content_;
}

// The sequence clock is a copy held outside the world, so it must be published again once
// beginFrame has moved the time.
void World::publishClock() {
    setCurrentSequenceClock({time_.gameTime(), time_.realTime(), time_.frameCount()});
}

// ---------------------------------------------------------------- entities and components

void World::forgetChanged(Entity& entity) {
    std::erase(changed_, &entity);
}

void World::takeChanged(std::vector<Entity*>& into) {
    into.clear();
    // The swap empties the queue in one go; clearing queued_ then matches the flag to the emptied
    // list.
    into.swap(changed_);
    for (Entity* e : into) e->queued_ = false;
}

// The world owns the entity, while parent and children link by raw pointer. Those pointers survive
// growth of entities_ because the vector holds unique_ptrs.
Entity* World::createEntity(std::string name, Entity* parent) {
    auto entity = std::make_unique<Entity>(*this, std::move(name));
    Entity* raw = entity.get();
    raw->sceneSerial_ = sceneSerial_;
    entities_.push_back(std::move(entity));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy_ && raw->activeSelf_;
    }
    return raw;
}

Entity* World::instantiate(const TemplateRef& prefab, Vec2 position, Entity* parent) {
    if (!prefab) return nullptr;
    std::vector<Component*> created;
    Entity* root = buildTemplateInstance(*this, *prefab.get(), position, parent, created);
    // Hooks wait until the whole instance is built, so an awake can find its siblings and
    // children.
    awaken(created);
    return root;
}

// During a build the hooks are left to whoever runs it, who calls awaken on the finished set. A
// component attached in mid-frame may start in that frame, but its first update waits for the next
// mergeNewComponents.
void World::componentAttached(Component& c) {
    c.order_ = ++componentSerial_;
    newComponents_.push_back(&c);
    pendingStart_.push_back(&c);
    if (!building() && c.entity().activeInHierarchy()) awaken({&c});
}

void World::awaken(const std::vector<Component*>& components) {
    std::vector<Component*> ordered = components;
    std::vector<LifeToken> lives;
    std::stable_sort(ordered.begin(), ordered.end(), executesBefore);
    // Tokens are taken before the first hook runs: a hook may call loadSceneNow, which frees
    // components still ahead in this loop.
    for (Component* c : ordered) lives.push_back(c->lifeToken());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        Component* c = ordered[i];
        // The token is tested first because the pointer may dangle. Components of inactive
        // entities are passed over and come back through entityActivationChanged.
        if (!*lives[i] || !c->entity().activeInHierarchy()) continue;
        // Creation runs once; a reactivated entity only gets its enable again.
        if (!c->awoken_) {
            // Set before the call, so an awake that reactivates its own entity does not run twice.
            c->awoken_ = true;
            c->awake();
        }
        // Everything is tested again because awake may have disabled, deactivated or destroyed the
        // component, or already caused its enable.
        if (*lives[i] && c->enabled_ && !c->enableNotified_ && c->entity().activeInHierarchy())
            notifyEnable(*c);
    }
}

void World::notifyEnable(Component& c) {
    // The flag changes before the hook, so a hook that toggles the component again sees the
    // current state. notifyDisable does likewise.
    c.enableNotified_ = true;
    c.onEnable();
}

void World::notifyDisable(Component& c) {
    c.enableNotified_ = false;
    c.onDisable();
}

// Handles this entity's own components and not those of its children. Deactivation calls stopAllOf
// alone; cancelInvokesOf is left to finishComponent.
void World::entityActivationChanged(Entity& entity, bool active) {
    if (building()) return;
    std::vector<Component*> components;
    for (auto& c : entity.components_) components.push_back(c.get());
    if (active) {
        awaken(components);
        return;
    }
    for (Component* c : components) {
        if (c->enableNotified_) notifyDisable(*c);
        scheduler_.stopAllOf(c);
    }
}

void World::componentEnabledChanged(Component& c) {
    // Before awake there is nothing to announce: awaken reads enabled_ itself when the component's
    // turn comes.
    if (building() || !c.awoken_ || !c.entity().activeInHierarchy()) return;
    if (c.enabled_ && !c.enableNotified_) notifyEnable(c);
    if (!c.enabled_ && c.enableNotified_) notifyDisable(c);
}

void World::keepAcrossLoads(Entity* entity) {
    // The flag goes on the root because switchTo tests parentless entities and marks their whole
    // subtree with them.
    if (entity) entity->root()->keptAcrossLoads_ = true;
}

void World::destroy(Entity* entity, double delay) {
    if (!entity || !entity->alive()) return;
    if (delay > 0) {
        // The delayed call holds a Ref rather than the raw pointer, since the entity may be gone
        // by the time it fires.
        Ref<Entity> target(entity);
        scheduler_.invoke(delay, 0, false, entity, [this, target] {
            if (target) destroy(target.get());
        });
        return;
    }
    markForDestruction(*entity);
}

// Children are queued before their parent: P with child C gives C, P. The flag keeps an entity
// from being queued twice and ends the descent into a subtree already marked.
void World::markForDestruction(Entity& entity) {
    if (entity.destroyRequested_) return;
    entity.destroyRequested_ = true;
    for (Entity* child : entity.children_) markForDestruction(*child);
    destroyQueue_.push_back(&entity);
}

void World::destroy(Component* component) {
    if (!component || !component->alive() || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    componentDestroyQueue_.push_back(component);
}

// Runs disable before destroy, and skips onDestroy for a component that never had its awake. The
// scheduler is cleared after the hooks so that work they begin is stopped too.
void World::finishComponent(Component& c) {
    if (!c.alive()) return;
    if (c.enableNotified_) notifyDisable(c);
    if (c.awoken_) c.onDestroy();
    scheduler_.stopAllOf(&c);
    scheduler_.cancelInvokesOf(&c);
    c.kill();
}

void World::destroyNow(Entity& entity) {
    std::vector<Entity*> subtree{&entity};
    // Indexed because the vector grows while it is walked; parents come before their children.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Entity* child : subtree[i]->children_) subtree.push_back(child);
    // Disable everything first, then destroy, so that no destroy hook sees a half-live tree.
    for (Entity* e : subtree)
        for (auto& c : e->components_)
            if (c->enableNotified_) notifyDisable(*c);
    // The inner loop reads the size again on each turn, since a destroy hook may attach another
    // component.
    for (Entity* e : subtree)
        for (std::size_t i = 0; i < e->components_.size(); ++i) finishComponent(*e->components_[i]);
    // Entities die after the components of the whole subtree, so destroy hooks still find them
    // alive.
    for (Entity* e : subtree) {
        scheduler_.cancelInvokesOf(e);
        e->kill();
    }
    // The parent may live on and must not keep a pointer to the freed entity. Links inside the
    // subtree can stay, as it is freed together.
    if (entity.parent_) std::erase(entity.parent_->children_, &entity);
    entity.parent_ = nullptr;
}

void World::destroyMarked() {
    bool freedAny = false;
    // Destroy hooks may destroy more, so drain until both queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        // Swapping lets hooks queue more work without disturbing this loop; the next round picks
        // it up.
        components.swap(componentDestroyQueue_);
        for (Component* c : components) finishComponent(*c);
        std::vector<Entity*> doomed;
        doomed.swap(destroyQueue_);
        for (Entity* e : doomed)
            if (e->alive()) destroyNow(*e);
        freedAny = true;
    }
    if (!freedAny) return;
    auto dead = [](Component* c) { return !c->alive(); };
    // The raw pointer lists are purged first: the test reads the component, whose memory is freed
    // by the erasures below.
    std::erase_if(components_, dead);
    std::erase_if(newComponents_, dead);
    std::erase_if(pendingStart_, dead);
    for (auto& e : entities_)
        if (e->alive() && std::erase_if(e->components_, [](const std::unique_ptr<Component>& c) {
                              return !c->alive();
                          }) > 0)
            e->changed();
    std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return !e->alive(); });
    scheduler_.collect();
}

// ---------------------------------------------------------------- finds

Component* World::findFirstByTypeName(std::string_view typeName, bool includeInactive) const {
    // The first pass looks at the scene's own entities and the second at those kept across loads,
    // so a kept match wins only if the scene has none. Within a pass the earliest created wins.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& e : entities_) {
            if (e->keptAcrossLoads() != (pass == 1)) continue;
            if (!includeInactive && !e->activeInHierarchy()) continue;
            if (Component* c = e->getComponentByTypeName(typeName)) return c;
        }
    return nullptr;
}

Entity* World::findWithTag(std::string_view tag) const {
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& e : entities_)
            if (e->keptAcrossLoads() == (pass == 1) && e->activeInHierarchy() && e->tag() == tag)
                return e.get();
    return nullptr;
}

// One pass in creation order, with kept entities mixed in.
std::vector<Entity*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (const auto& e : entities_)
        if (e->activeInHierarchy() && e->tag() == tag) out.push_back(e.get());
    return out;
}

Entity* World::findByName(std::string_view name, bool includeInactive) const {
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& e : entities_)
            if (e->keptAcrossLoads() == (pass == 1) &&
                (includeInactive || e->activeInHierarchy()) && e->name() == name)
                return e.get();
    return nullptr;
}

// ---------------------------------------------------------------- scenes

World::PendingLoad World::prepareLoad(int buildIndex) const {
    // Checks and reading happen at the request, so a bad index throws at the caller and not at the
    // end of the frame.
    const auto& table = content().buildTable();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(table.size()))
        throw ContentError("build.json: no scene with build index " + std::to_string(buildIndex) +
                           " (the table has " + std::to_string(table.size()) + " scenes)");
    const BuildEntry& entry = table[static_cast<std::size_t>(buildIndex)];
    if (entry.reserved)
        throw ContentError("build.json: build index " + std::to_string(buildIndex) + " ('" +
                           entry.name + "') is reserved for a scene still to be made");
    ContentLocation where{"build.json", entry.name, "", "file"};
    return {SceneInfo{entry.name, buildIndex, entry.file}, content().document(entry.file, where),
            nullptr};
}

World::PendingLoad World::prepareLoad(std::string_view nameOrFile) const {
    int index = content().buildIndexOf(nameOrFile);
    if (index >= 0) return prepareLoad(index);
    auto endsWith = [&](std::string_view suffix) {
        // The strict comparison refuses a bare ".json", which has no name before the suffix.
        return nameOrFile.size() > suffix.size() &&
               nameOrFile.substr(nameOrFile.size() - suffix.size()) == suffix;
    };
    if (!endsWith(".json") && !endsWith(".tmj"))
        throw ContentError("build.json: unknown scene '" + std::string(nameOrFile) + "'");
    std::string file(nameOrFile);
    // A file outside the build table gets index -1 and its stem as name: "levels/cave.tmj" becomes
    // "cave".
    std::string name = std::filesystem::path(file).stem().string();
    return {SceneInfo{name, -1, file}, content().document(file), nullptr};
}

void World::loadScene(int buildIndex) {
    pendingLoads_.push_back(prepareLoad(buildIndex));
}

void World::loadScene(std::string_view nameOrFile) {
    pendingLoads_.push_back(prepareLoad(nameOrFile));
}

// The index is preferred, then the file; a scene with neither is left running.
void World::reloadActiveScene() {
    if (activeScene_.buildIndex >= 0)
        loadScene(activeScene_.buildIndex);
    else if (!activeScene_.file.empty())
        loadScene(activeScene_.file);
}

std::shared_ptr<SceneLoadOperation> World::loadSceneAsync(int buildIndex) {
    return queueBackgroundLoad(prepareLoad(buildIndex));
}

std::shared_ptr<SceneLoadOperation> World::loadSceneAsync(std::string_view nameOrFile) {
    return queueBackgroundLoad(prepareLoad(nameOrFile));
}

std::shared_ptr<SceneLoadOperation> World::queueBackgroundLoad(PendingLoad load) {
    // The document is already read: the load is ready and waits only for its activation.
    load.operation = std::make_shared<SceneLoadOperation>();
    // Ready from the start; done_ follows when switchTo has finished.
    load.operation->ready_ = true;
    pendingLoads_.push_back(load);
    return load.operation;
}

// Switches inside the call, bypassing the queue. The new components are awake on return, but their
// starts wait for the next step.
void World::loadSceneNow(int buildIndex) {
    switchTo(prepareLoad(buildIndex));
}

void World::loadSceneNow(std::string_view nameOrFile) {
    switchTo(prepareLoad(nameOrFile));
}

void World::loadSceneDocument(nlohmann::json document, SceneInfo info) {
    switchTo(
        {std::move(info), std::make_shared<const nlohmann::json>(std::move(document)), nullptr});
}

void World::addSceneLoadedHandler(const Object& owner, SceneLoadedHandler handler) {
    loadedHandlers_.push_back({&owner, owner.lifeToken(), std::move(handler)});
}

bool World::processSceneLoads() {
    // The latest activatable request wins; held background loads wait for their release.
    int chosen = -1;
    for (std::size_t i = 0; i < pendingLoads_.size(); ++i) {
        const PendingLoad& p = pendingLoads_[i];
        // With A plain, B held and C plain in the queue, C is loaded, A is dropped and B stays.
        if (!p.operation || p.operation->allowSceneActivation) chosen = static_cast<int>(i);
    }
    if (chosen < 0) return false;
    // Copied because the erasure below removes the chosen entry.
    PendingLoad load = pendingLoads_[static_cast<std::size_t>(chosen)];
    std::erase_if(pendingLoads_, [](const PendingLoad& p) {
        return !p.operation || p.operation->allowSceneActivation;
    });
    switchTo(load);
    // This frame is drawn with the new scene: it starts now (the hero spawned, the interface
    // showing its values) and the systems settle on it (cameras on their targets), so no
    // picture shows a scene that is loaded but not yet started.
    runPendingStarts();
    for (auto& [type, s] : systems_) s->afterSceneStart(*this);
    return true;
}

void World::switchTo(const PendingLoad& load) {
    publishClock();
    for (auto& [type, s] : systems_) s->beforeSceneUnload(*this);
    for (auto& e : entities_)
        if (!e->parent_ && !e->keptAcrossLoads_) markForDestruction(*e);
    destroyMarked();
    // Raised between the sweep and the build, so createEntity stamps the new scene's entities with
    // the new number.
    ++sceneSerial_;
    activeScene_ = load.info;
    // A scene's physics starts on the beat of its own first frame, so a level plays the same
    // however it was reached (from the menu or started by name, after any frame rate): a
    // recorded run or a ghost replays exactly. The dropped remainder is under one step.
    fixedAccumulator_ = 0;
    std::vector<Component*> created = buildSceneDocument(*this, *load.document, load.info.file);
    awaken(created);
    // Iterates over a copy because a handler may register another. Handlers run after the awakes
    // and before the starts.
    std::vector<LoadedHandler> handlers = loadedHandlers_;
    for (auto& h : handlers)
        if (*h.life) h.handler(activeScene_);
    std::erase_if(loadedHandlers_, [](const LoadedHandler& h) { return !*h.life; });
    if (load.operation) load.operation->done_ = true;
}

// ---------------------------------------------------------------- the frame

void World::mergeNewComponents() {
    // Joining happens at the start of a frame, so the sorted list does not grow while updates walk
    // it.
    if (newComponents_.empty()) return;
    for (Component* c : newComponents_) components_.push_back(c);
    newComponents_.clear();
    std::stable_sort(components_.begin(), components_.end(), executesBefore);
}

void World::runPendingStarts() {
    // Starts may make components that must also start before their first update.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        std::stable_sort(batch.begin(), batch.end(), executesBefore);
        std::vector<LifeToken> lives;
        for (Component* c : batch) lives.push_back(c->lifeToken());
        std::vector<Component*> waiting;
        bool ranAny = false;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            // The batch has left pendingStart_, so destroyMarked cannot purge it; the token shows
            // which entries are gone.
            if (!*lives[i]) continue;
            if (c->started_) continue;
            if (!c->awoken_ || !c->isActiveAndEnabled()) {
                waiting.push_back(c);
                continue;
            }
            c->started_ = true;
            c->start();
            ranAny = true;
        }
        // Inactive or disabled components go back ahead of those made meanwhile. If nothing ran,
        // another round would find the same ones waiting.
        pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
        if (!ranAny) break;
    }
}

template <class Fn>
void World::forEachLiveComponent(Fn&& fn) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // State is read as each component's turn comes, so one disabled earlier in the pass is
        // skipped.
        if (c->started_ && c->isActiveAndEnabled()) fn(*c);
    }
}

void World::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime();
    // A 0.05 s frame runs two steps and carries 0.01; the next one has 0.06 and runs three. At
    // time scale 0 nothing is added.
    while (fixedAccumulator_ + kStepEpsilon >= Time::kFixedStep) {
        fixedAccumulator_ -= Time::kFixedStep;
        // While this is set, deltaTime() returns the fixed step, so the same movement code works
        // in both kinds of update.
        time_.setInFixedStep(true);
        forEachLiveComponent([](Component& c) { c.fixedUpdate(); });
        for (auto& [type, s] : systems_) s->fixedStep(*this, Time::kFixedStep);
        time_.advanceFixedTime();
        scheduler_.runFixedStep(currentSequenceClock());
        time_.setInFixedStep(false);
        // Components made in this step start before the next one.
        runPendingStarts();
    }
}

void World::step(double realDelta) {
    time_.beginFrame(realDelta);
    publishClock();
    // Must precede the updates, or components made since the last frame would miss them.
    mergeNewComponents();
    for (auto& [type, s] : systems_) s->beginFrame(*this);
    runPendingStarts();
    runFixedSteps();
    runPendingStarts();
    forEachLiveComponent([](Component& c) { c.update(); });
    scheduler_.runFrame(currentSequenceClock());
    for (auto& [type, s] : systems_) s->afterUpdate(*this);
    forEachLiveComponent([](Component& c) { c.lateUpdate(); });
    for (auto& [type, s] : systems_) s->afterLateUpdate(*this);
    // Comes after the last update hooks, so objects destroyed in this frame stay valid through
    // them, and before the load, which sweeps again for the old scene.
    destroyMarked();
    processSceneLoads();
    scheduler_.collect();
    if (onFrameEnd) onFrameEnd();
    for (auto& [type, s] : systems_) s->endFrame(*this);
}

}  // namespace platform
