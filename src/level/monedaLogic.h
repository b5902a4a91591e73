#pragma once
// A coin of a coin door. The hero takes it by touching it; it pops ("monedaPillada"),
// sparkles, sounds and goes a second later. Its door reads pillado.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class monedaLogic : public platform::Component {
  public:
    static constexpr double kLinger = 1.0;  // the coin outlives its taking by this, game time
    static constexpr const char* kPillada = "monedaPillada";

    bool pillado = false;  // taken

    // State, taken from its own entity at start.
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::ParticleSystem> particulas;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
