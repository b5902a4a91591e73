#pragma once
// A self-contained death and respawn: the carrier freezes, plays its death and is put back at
// its first respawn point at once when it touches a "Death" area. Nothing else refers to it.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class Rigidbody2D;
}  // namespace platform

namespace quimby {

class deathManager : public platform::Component {
  public:
    bool EstaVivo = false;
    std::vector<platform::Ref<platform::Entity>> zonasRespawn;  // only the first is used
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> sonido;
    platform::ClipPtr muerte;
    platform::Ref<platform::Rigidbody2D> rb;
    platform::Ref<platform::Animator> transition;

    void Muerte();
    void Respawn();

    void awake() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
