#pragma once
// Holds a stretch of scenery still until the hero arrives, and then puts the darkness in place
// behind him (at once, or half a second later).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}

namespace quimby {

class logicaConfiner : public platform::Component {
  public:
    static constexpr double kRetardo = 0.5;  // game time before the darkness moves, with retardo

    std::vector<platform::Ref<platform::Animator>> anims;  // still until the hero arrives
    platform::Ref<platform::Entity> megaDarkaro;           // the darkness
    platform::Ref<platform::Entity> posicion;              // where it goes
    bool retardo = false;
    bool activado = false;  // the darkness has been placed

    // Moves the darkness to posicion.
    void pasaMega();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    void setSpeeds(float speed);
};

}  // namespace quimby
