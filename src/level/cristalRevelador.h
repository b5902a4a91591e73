#pragma once
// A crystal the hero uses (the interact button, or the on-screen robot button on a touch
// screen): a set of invisible blocks shows itself for tiempoCooldown seconds of game time.
#include <string>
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

class gameMANAGEMENT;
class PlayerMovement;

class cristalRevelador : public platform::Component {
  public:
    platform::Ref<platform::Animator> anim;             // its own, taken at start
    platform::Ref<platform::Animator> animExclamacion;  // the prompt above it
    platform::Ref<platform::AudioSource> audio;         // its own, taken at start
    std::vector<platform::ClipPtr> clip;      // 0 activation, 1 charge, 2 prompt in, 3 prompt out
    std::string interactuar = "Interactuar";  // the input action's name
    std::vector<platform::Ref<platform::Animator>> bloquesInvisibles;
    platform::Ref<platform::ParticleSystem> particulasActivacion;
    float tiempoCooldown = 2;  // how long the blocks stay revealed
    float cooldown = 0;        // time left of the reveal; 0 when idle
    bool enRango = false;      // the hero is in range
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<PlayerMovement> player;

    // Called from the crystal's charge animation.
    void suenaCarga();

    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void playClip(std::size_t index);
    bool usedThisFrame() const;
    void reveal();
};

}  // namespace quimby
