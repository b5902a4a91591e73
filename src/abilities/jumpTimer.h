#pragma once
// The beat display: three dots counting down to the next jump (three, two, one in half-second
// steps) on a clock of its own, and the shield picture on the dots once a shield was taken.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/render/sprite.h"

namespace platform {
class Image;
}

namespace quimby {

class jumpClock;

class jumpTimer : public platform::Component {
  public:
    platform::Ref<platform::Entity> punto;  // stays lit
    platform::Ref<platform::Entity> punto2;
    platform::Ref<platform::Entity> punto3;
    platform::Ref<platform::Image> puntoImage;
    platform::Ref<platform::Image> puntoImage2;
    platform::Ref<platform::Image> puntoImage3;
    platform::Sprite stopPunto;  // while the shield is on
    platform::Sprite goPunto;
    platform::Ref<jumpClock> jumpclock;
    float tiempoEntreDesactivaciones = 0.5f;
    bool cicloEnProgreso = false;
    bool bloquee = false;  // the dots follow the shield state every frame

    // From the shield pickup: show the shield state now and from now on.
    void bloqueoUI();
    void DesactivarPunto(platform::Entity& target);
    // The by-name form (animation events): a child path of this entity, else any entity of
    // the scene with that name.
    void DesactivarPuntoNamed(const std::string& name);

    void start() override;
    void update() override;

  private:
    platform::Sequence countdown();
    void showShieldState();
};

}  // namespace quimby
