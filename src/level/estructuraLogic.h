#pragma once
// An arena structure behind a smoke barrier: the smoke falls, once, when none of its
// protecting crystals is whole (a structure with none drops it on its first frame). The witch
// removes a structure with desaparece.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class cristalProtector;

class estructuraLogic : public platform::Component {
  public:
    static constexpr const char* kVanishState = "estructuraDesaparece";
    static constexpr double kRemoveDelay = 1;

    // Content.
    std::vector<platform::Ref<cristalProtector>> cristales;
    platform::Ref<platform::BoxCollider> triggerHumo;
    platform::Ref<platform::BoxCollider> colliderHumo;
    platform::Ref<platform::ParticleSystem> particulasHumo;
    std::vector<platform::ClipPtr> clip;  // 0 a sound hook, 1 vanishing

    // State.
    std::int32_t cristalesOculto = 0;  // whole crystals counted this frame
    std::int32_t numeroCristales = 0;  // the count kept
    bool destruido = false;            // the smoke is down
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::Animator> anim;

    // Called by the witch: vanishes and is gone a second later.
    void desaparece();
    // Animation call.
    void daleSonido();

    void start() override;
    void update() override;
};

}  // namespace quimby
