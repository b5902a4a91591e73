#pragma once
// The jump shield as the hero carries it: the steady glow while it holds and the flag the jump
// rhythm raises when a beat breaks it, which bursts its particles and plays its sound.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class protectorLogic : public platform::Component {
  public:
    platform::Ref<platform::ParticleSystem> particulas;  // its own: the burst as it breaks
    platform::Ref<platform::AudioSource> audio;          // its own
    bool roto = false;                                   // the shield has just broken
    platform::Ref<platform::ParticleSystem> partcons;    // content: the glow while it holds

    void start() override;
    void update() override;
};

}  // namespace quimby
