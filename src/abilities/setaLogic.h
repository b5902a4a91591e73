#pragma once
// The mushroom: a decoration that sleeps until the hero first touches it, then wakes with a
// puff of spores and a sound, once per scene.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class setaLogic : public platform::Component {
  public:
    static constexpr const char* kActivaSeta = "activaSeta";  // its animator's waking state

    platform::Ref<platform::Animator> Anim;              // its own
    platform::Ref<platform::AudioSource> audio;          // its own
    platform::Ref<platform::ParticleSystem> particulas;  // its own
    bool entre = false;                                  // woken

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
