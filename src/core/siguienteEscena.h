#pragma once
// Moves on from the start scene to the scene named `escena` in the first frame, while the
// game has no main menu to go to. Stays (and says so) when the build table lacks that scene.
#include <string>

#include "platform/core/component.h"

namespace quimby {

class siguienteEscena : public platform::Component {
  public:
    std::string escena;  // content: a scene name from the build table

    void start() override;
};

}  // namespace quimby
