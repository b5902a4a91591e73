#pragma once
// On a moving platform: carries the hero standing on it by the platform's own movement of
// each physics step (the hero's steering sets his velocity, so friction alone would not).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
struct Collision;
}

namespace quimby {

class pegadorAPlataforma : public platform::Component {
  public:
    platform::Vec2 ultimaPosicion;   // position at the last physics step
    platform::Vec2 plataformaDelta;  // movement during the last physics step

    void start() override;
    void fixedUpdate() override;
    void onCollisionStay(const platform::Collision& contact) override;
};

}  // namespace quimby
