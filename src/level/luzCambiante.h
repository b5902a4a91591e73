#pragma once
// A light (and its own sprite) in the colour of the changing blocks that stand now.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Light2D;
}

namespace quimby {

class bloquesCambiantes;

class luzCambiante : public platform::Component {
  public:
    platform::Ref<platform::Light2D> luz;
    platform::Ref<bloquesCambiantes> cambiante;  // the scene's, found at start

    void start() override;
    void update() override;
};

}  // namespace quimby
