#pragma once
// A gnome on a ledge that throws a bomb while the hero walks in its area below it. Its throw
// animation calls `noAcabe` while under way and `Lanzar` at the release; re-entering within
// 1 s of the last entry does not restart the throw.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_asset.h"

namespace platform {
class Animator;
class Collider;
class Entity;
}  // namespace platform

namespace quimby {

class gnomoBombardero : public platform::Component {
  public:
    static constexpr float kCooldown = 1;  // seconds from an entry to the next possible throw

    // Content.
    platform::Ref<platform::Entity> target;  // the point above which bombs appear
    platform::TemplateRef bomba;
    std::int32_t distanciaY = 0;  // world units above `target`
    float velocidadBomba = 0;     // downward speed of the bomb
    float velocidadAnimacion = 1;

    // State.
    platform::Ref<platform::Animator> anim;
    bool cooldown = false;
    float tiempoCooldown = kCooldown;
    bool dentro = false;
    bool acabado = true;

    // Called by the throw animation.
    void noAcabe();
    void Lanzar();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
};

}  // namespace quimby
