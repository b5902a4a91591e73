#pragma once
// One on-screen button of the touch controls (fly, dash, robot): holds the matching flag of
// the hero's controller for as long as the finger stays down.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace quimby {

class PlayerMovement;

enum class accion : std::int32_t { Vuelo = 0, Dash = 1, Robotizado = 2 };

class botonesPocket : public platform::Component {
  public:
    accion botonAccionar = accion::Vuelo;  // content
    platform::Ref<PlayerMovement> player;  // content

    void pressed();
    void released();
    // The pointer's report (`onDown`/`onUp` of the widget's PointerButton).
    void setHeld(bool down);

    // Listens to a PointerButton on the same entity, when there is one.
    void start() override;

  private:
    bool warned_ = false;
};

}  // namespace quimby
