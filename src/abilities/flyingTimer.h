#pragma once
// Meters the hero's flight: a full meter empties in 1 s of flight and refills in 1 s on the
// ground.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace quimby {

class PlayerMovement;

class flyingTimer : public platform::Component {
  public:
    platform::Ref<PlayerMovement> player;  // found at start when empty
    float tiempo = 1;                      // 0..1, the meter's fill

    void start() override;
    void update() override;
};

}  // namespace quimby
