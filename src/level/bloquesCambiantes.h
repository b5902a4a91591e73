#pragma once
// The level's two sets of changing blocks (green and purple): only one set stands at a time,
// and the colour flips at every automatic jump of the hero.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
}

namespace quimby {

class bloquesCambiantes : public platform::Component {
  public:
    platform::Ref<platform::Entity> bloquesVerdes;
    platform::Ref<platform::Entity> bloquesMorados;
    bool verde = true;
    bool morado = false;
    platform::Ref<platform::AudioSource> audio;  // its own, taken at start

    // Called by the jump rhythm at every beat jump.
    void cambiaColor();

    void start() override;
    void update() override;
};

}  // namespace quimby
