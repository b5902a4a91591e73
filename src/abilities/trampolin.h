#pragma once
// A trampoline. The bounce itself is the hero's jump clock's (it reacts to the tag
// "trampolin"); this component gives him a fresh dash and flight, plays the bounce, and, for
// a trampoline that can be pushed, its fall and landing sounds.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/layer_mask.h"

namespace platform {
class Animator;
class AudioSource;
class Rigidbody2D;
class Collider;
struct Collision;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class trampolin : public platform::Component {
  public:
    // Fall sounds wait this long after start, so a trampoline settling where it was placed
    // makes no noise.
    static constexpr float kCooldownCaida = 3;
    static constexpr float kGravedad = 4;  // its own gravity scale once bounced on

    platform::Ref<platform::Animator> anim;      // own, taken at start
    platform::Ref<platform::AudioSource> audio;  // own, taken at start
    platform::Ref<platform::Rigidbody2D> rb;     // own, taken at start
    // 0 bounce, 1 starts falling, 2 lands, 3 hit by a body on the layer "paraTrampolin".
    std::vector<platform::ClipPtr> clip;
    bool movible = false;  // can be pushed and can fall
    platform::LayerMask groundLayer;
    bool grounded = false;
    bool cayendo = false;
    float cooldownCaida = 0;  // seconds since start, held at kCooldownCaida
    platform::Ref<PlayerMovement> player;

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& contact) override;

  private:
    void checkGround();
    void fallSounds();
    void refreshHero(PlayerMovement& hero);
    void playClip(std::size_t index);
};

}  // namespace quimby
