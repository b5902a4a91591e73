/*
 * Collects references by id while content loads and resolves them once the entities exist. Each
 * request keeps its own location and id scope, so it can be looked up and reported later as if at
 * the spot where it was read.
 */
#include "platform/core/load_context.h"

namespace platform {

LoadContext::LoadContext(World& world, std::string file)
    : scope(std::make_shared<IdScope>()), world_(&world) {
    where.file = std::move(file);
}

void LoadContext::resolveLater(const std::string& id,
                               std::function<void(Entity*, Component*)> assign) {
    pending_.push_back({id, where, scope, std::move(assign)});
}

namespace {
struct Found {
    Entity* entity = nullptr;
    Component* component = nullptr;
};

Found findId(const IdScope* scope, const std::string& id) {
    // Searches from the innermost scope outwards, so an id in a template instance hides the same
    // id outside it.
    for (const IdScope* s = scope; s; s = s->outer.get()) {
        if (auto e = s->entities.find(id); e != s->entities.end()) return {e->second, nullptr};
        if (auto c = s->components.find(id); c != s->components.end()) return {nullptr, c->second};
    }
    return {};
}
}  // namespace

void LoadContext::resolveAll() {
    // Resolutions may queue further ones (nested templates), so loop by index.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // A copy, because assign may queue more requests, and the growing vector would then move
        // its elements.
        Pending p = pending_[i];
        Found found = findId(p.scope.get(), p.id);
        if (!found.entity && !found.component)
            throwContentError(p.where, "reference to unknown id '" + p.id + "'");
        ContentLocation saved = where;
        where = p.where;  // so that a failing assignment names the referring field
        p.assign(found.entity, found.component);
        where = saved;
    }
    pending_.clear();
}

}  // namespace platform
