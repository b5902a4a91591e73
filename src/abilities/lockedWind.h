#pragma once
// A wind zone behind a lock: its area stays off until the key opens, then switches on
// `retardo` seconds later.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class PolygonCollider;
}

namespace quimby {

class lockedWind : public platform::Component {
  public:
    // The key that opens it; its flag `abrir` is read. A reference to the key's entity finds
    // the entity's `Key` component.
    platform::Ref<platform::Component> llave;
    float retardo = 0;                                  // seconds from the key opening
    platform::Ref<platform::PolygonCollider> collider;  // own, taken at start

    void activaWind();

    void start() override;
    void update() override;

  private:
    bool keyOpen();
    bool keyWasOpen_ = false;  // the key's flag once seen set, kept after the key is gone
};

}  // namespace quimby
