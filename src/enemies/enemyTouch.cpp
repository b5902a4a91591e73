#include "enemies/enemyTouch.h"

#include <nlohmann/json.hpp>

#include "platform/core/entity.h"
#include "platform/core/load_context.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace quimby::enemyTouch {

bool touchedBy(platform::Collider& other, const std::string& tag) {
    if (other.entity().compareTag(tag)) return true;
    platform::Rigidbody2D* body = other.attachedRigidbody();
    return body && body->entity().compareTag(tag);
}

void stopPathMover(platform::Entity& mover) {
    // The mover is reached by its registered name and fields, so any path mover that keeps
    // its speed in `velocidad` and its life in `vivo` can carry an enemy.
    for (const auto& component : mover.components()) {
        const platform::TypeInfo* type = component->typeInfo();
        if (!type || type->name != "sierraGiratoria") continue;
        platform::LoadContext context(mover.world(), "enemy death");
        if (const platform::FieldInfo* f = type->field("velocidad"))
            f->load(*component, nlohmann::json(0), context);
        if (const platform::FieldInfo* f = type->field("vivo"))
            f->load(*component, nlohmann::json(false), context);
        return;
    }
}

}  // namespace quimby::enemyTouch
