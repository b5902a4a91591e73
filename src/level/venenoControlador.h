#pragma once
// The witch's poison set piece: when the hero arrives she flies in casting, and 1.5 s later the
// poison and the fire go off. The witch's animation calls the two sound hooks.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class venenoControlador : public platform::Component {
  public:
    static constexpr double kPoisonDelay = 1.5;  // game time from the spell to the poison

    platform::Ref<platform::Animator> animSpella;  // the witch
    platform::Ref<platform::Animator> animVeneno;
    platform::Ref<platform::Animator> animFuego;
    platform::Ref<platform::Entity> avion;  // shown from the hero's arrival on
    platform::Ref<platform::AudioSource> audio;
    std::vector<platform::ClipPtr> clips;                // 0 the witch flying, 1 her spell
    platform::Ref<platform::ParticleSystem> particulas;  // the spell's, on its own entity
    platform::Ref<platform::ParticleSystem> particulasVeneno;

    void DaleVeneno();
    void sonidoVuelaBruja();
    void sonidoConjuroBruja();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    void playClip(std::size_t index);
};

}  // namespace quimby
