#pragma once
// The level's two sets of changing blocks (green and purple); the colour flips at every
// automatic jump of the hero.
#include "platform/core/component.h"

namespace quimby {

class bloquesCambiantes : public platform::Component {
  public:
    // Called by the jump rhythm at every beat jump.
    void cambiaColor();
};

}  // namespace quimby
