#pragma once
// Sits on the hero's entity beside the controller; the dash itself lives in PlayerMovement.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace quimby {

class PlayerMovement;

class DashLogic : public platform::Component {
  public:
    platform::Ref<PlayerMovement> playermovement;  // taken from its own entity at start

    void start() override;
};

}  // namespace quimby
