#pragma once
// What a field being loaded from content needs: where it is (for messages), the world, and a
// way to resolve references by id once every entity of the file exists.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/content_error.h"

namespace platform {

class Entity;
class Component;
class World;

// The ids of one file (or one template instance); ids not found here are looked up outside.
struct IdScope {
    std::map<std::string, Entity*> entities;
    std::map<std::string, Component*> components;
    std::shared_ptr<IdScope> outer;
};

class LoadContext {
  public:
    LoadContext(World& world, std::string file);

    World& world() const { return *world_; }
    ContentLocation where;
    std::shared_ptr<IdScope> scope;

    [[noreturn]] void fail(const std::string& problem) const { throwContentError(where, problem); }

    // Resolves `id` after all entities of the file are made; exactly one of entity or
    // component is set for the callback (a component id gives its component).
    void resolveLater(const std::string& id, std::function<void(Entity*, Component*)> assign);
    // Runs every pending resolution; dangling ids are content errors.
    void resolveAll();

  private:
    struct Pending {
        std::string id;
        ContentLocation where;
        std::shared_ptr<IdScope> scope;
        std::function<void(Entity*, Component*)> assign;
    };
    World* world_;
    std::vector<Pending> pending_;
};

}  // namespace platform
