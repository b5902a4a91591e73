#pragma once
// A path mover that carries an enemy. Here only what the blue door counts: vivo, which the
// carried robot clears when it dies. The path itself comes with the moving hazards.
#include "platform/core/component.h"

namespace quimby {

class sierraGiratoria : public platform::Component {
  public:
    bool vivo = true;  // the carried enemy is alive
};

}  // namespace quimby
