#pragma once
// The fairy companion of the dark levels: touched, she follows the hero, keeps a little apart
// from him and gives him the fairy jump; the signs show whether the jump is ready.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class hadaLogic : public platform::Component {
  public:
    // She closes in from beyond kFollowGap (faster the farther, kTopSpeedFactor times `speed`
    // at most), steps away inside kPersonalSpace, and rests in between.
    static constexpr float kFollowGap = 1;
    static constexpr float kSpeedUpFrom = 1.5f;
    static constexpr float kPersonalSpace = 0.3f;
    static constexpr float kTopSpeedFactor = 10;
    static constexpr const char* kHadaConjuro = "hadaConjuro";  // animHada's state

    float speed = 1;                                          // content: units per second
    platform::Ref<platform::SpriteRenderer> renderer;         // content
    std::vector<platform::ClipPtr> clips;                     // content: 0 picked up, 1 jump used
    platform::Ref<platform::Animator> animHada;               // content
    platform::Ref<platform::ParticleSystem> particulasBoost;  // content
    platform::Ref<platform::Entity> saltoManual;              // content: the fairy-jump sign
    platform::Ref<platform::Entity> saltoManualActivado;      // content: ... while it is ready
    platform::Ref<platform::Entity> target;                   // the hero
    bool cogido = false;                                      // picked up
    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::AudioSource> audio;  // its own
    bool saltoActivado = false;                  // the jump-used effect has played

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    void follow();
    void jumpSigns();
    void playClip(std::size_t index);
};

}  // namespace quimby
