#include "abilities/lockedWind.h"

#include <nlohmann/json.hpp>

#include "platform/core/entity.h"
#include "platform/core/registry.h"
#include "platform/physics/polygon_collider.h"

namespace quimby {

namespace {
constexpr const char* kKeyType = "Key";
constexpr const char* kOpenFlag = "abrir";

const platform::FieldInfo* openFlag(const platform::Component& c) {
    const platform::TypeInfo* type = c.typeInfo();
    return type ? type->field(kOpenFlag) : nullptr;
}
}  // namespace

QUIMBY_COMPONENT(lockedWind, t) {
    QUIMBY_FIELDS(t, llave, retardo, collider);
    QUIMBY_OPS(t, activaWind);
}

void lockedWind::start() {
    collider = getComponent<platform::PolygonCollider>();
    // A Tiled object reference lands on the entity's first component: take its key instead.
    if (llave && !openFlag(*llave)) llave = llave->entity().getComponentByTypeName(kKeyType);
}

void lockedWind::update() {
    if (keyOpen()) {
        invoke(retardo, [this] { activaWind(); });
    } else if (collider) {
        collider->setEnabled(false);
    }
}

bool lockedWind::keyOpen() {
    // A taken key is gone a second later; its flag never clears, so the wind stays open.
    if (keyWasOpen_ || !llave) return keyWasOpen_;
    const platform::FieldInfo* flag = openFlag(*llave);
    if (!flag) return false;
    const nlohmann::json value = flag->read(*llave);
    keyWasOpen_ = value.is_boolean() && value.get<bool>();
    return keyWasOpen_;
}

void lockedWind::activaWind() {
    if (collider) collider->setEnabled(true);
}

}  // namespace quimby
