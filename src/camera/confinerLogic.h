#pragma once
// A camera zone: switches the follow camera's bounds as the hero enters and leaves it, by the
// side he leaves through (below, above, left, right, checked in that order).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class CameraConfiner;
class PolygonCollider;
struct Bounds;
}  // namespace platform

namespace quimby {

class confinerLogic : public platform::Component {
  public:
    platform::Ref<platform::CameraConfiner> confiner;
    platform::Ref<platform::PolygonCollider> colliderPrincipal;
    platform::Ref<platform::PolygonCollider> colliderMini;
    platform::Ref<platform::PolygonCollider> colliderAbajo;
    platform::Ref<platform::PolygonCollider> colliderArriba;
    platform::Ref<platform::PolygonCollider> colliderIzquierda;
    platform::Ref<platform::PolygonCollider> colliderDerecha;
    bool echaElFreno = false;

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void setBounds(platform::PolygonCollider* shape);
};

}  // namespace quimby
