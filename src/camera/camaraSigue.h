#pragma once
// Turns a part of the scene to point at the hero while he is inside its area.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace quimby {

class PlayerMovement;

class camaraSigue : public platform::Component {
  public:
    platform::Ref<platform::Entity> camara;  // the part that turns
    float rotationOffset = 0;                // degrees
    platform::Ref<PlayerMovement> player;

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
};

}  // namespace quimby
