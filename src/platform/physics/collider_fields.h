#pragma once
// The registration shared by every collider (box, circle, polygon, tile map).
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace platform {

// Registers the fields every collider shares; each concrete collider calls it.
template <class T>
void describeColliderFields(TypeBuilder<T>& t) {
    QUIMBY_FIELDS(t, offset, isTrigger, oneWay, friction, bounciness);
}

}  // namespace platform
