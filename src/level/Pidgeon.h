#pragma once
// A bird that flies off, once, when the hero comes near: the animator's "fly" trigger and a
// puff of feathers. Its flying animation calls volarSonido for the flap.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class Pidgeon : public platform::Component {
  public:
    static constexpr const char* kFlyTrigger = "fly";

    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::ParticleSystem> particulas;  // its own when left empty
    bool detectado = false;

    void volarSonido();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
