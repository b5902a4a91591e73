#pragma once
// One of the crystals that keep an arena structure's smoke barrier up: a shot breaks it for
// good (its breaking animation calls daleParticulas) and it is gone a second later.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class cristalProtector : public platform::Component {
  public:
    static constexpr const char* kBreakState = "cristalExplota";
    static constexpr double kRemoveDelay = 1;

    // Content.
    platform::Ref<platform::ParticleSystem> particulas;
    platform::Ref<platform::Animator> anim;

    // State.
    bool roto = false;
    platform::Ref<platform::BoxCollider> collider;
    platform::Ref<platform::AudioSource> audio;

    // Animation call.
    void daleParticulas();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
